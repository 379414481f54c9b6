// The browser build as a player meets it, for the tests and the benchmarks: a static server
// on 127.0.0.1 serving the built site, Debian's Chromium found on PATH driven headless by
// playwright-core (no browser of its own is downloaded), and one game page in it with its
// console lines, dialogs, keys, canvas pictures and exit status.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { decodePng } from './png.mjs';
import { patienceMs, waitUntil } from './waiting.mjs';

const contentTypes = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
    '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.css': 'text/css',
    '.png': 'image/png', '.ico': 'image/x-icon', '.svg': 'image/svg+xml', '.json': 'application/json',
};

// Serves one folder, read-only, on a free port of 127.0.0.1.
export class SiteServer {
    // `replies` stands in for some files: name (as "/battle.wasm") to { status } or { body }.
    constructor(root, replies = {}) {
        this.root = path.resolve(root);
        this.replies = replies;
        this.requests = [];
        this.server = http.createServer((request, response) => this.serve(request, response));
    }

    async start() {
        await new Promise((resolve, reject) => {
            this.server.once('error', reject);
            this.server.listen(0, '127.0.0.1', resolve);
        });
        this.base = `http://127.0.0.1:${this.server.address().port}/`;
        return this;
    }

    url(file) { return new URL(file, this.base).href; }

    serve(request, response) {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = path.join(this.root, path.normalize(name));
        this.requests.push(name);
        const reply = this.replies[name];
        if (reply) {
            response.writeHead(reply.status ?? 200, {
                'content-type': contentTypes[path.extname(name)] ?? 'application/octet-stream', 'cache-control': 'no-store',
            });
            response.end(reply.body ?? `not found: ${name}\n`);
            return;
        }
        if (!file.startsWith(this.root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404, { 'content-type': 'text/plain' });
            response.end(`not found: ${name}\n`);
            return;
        }
        response.writeHead(200, {
            'content-type': contentTypes[path.extname(file)] ?? 'application/octet-stream',
            'cache-control': 'no-store',
        });
        fs.createReadStream(file).pipe(response);
    }

    async stop() {
        this.server.closeAllConnections();
        await new Promise(resolve => this.server.close(resolve));
    }
}

// The chromium on PATH; BATTLE_CHROMIUM names another one.
export function findChromium() {
    if (process.env.BATTLE_CHROMIUM)
        return process.env.BATTLE_CHROMIUM;
    for (const dir of (process.env.PATH ?? '').split(path.delimiter))
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = path.join(dir, name);
            try {
                fs.accessSync(candidate, fs.constants.X_OK);
                return candidate;
            } catch {
                // not here
            }
        }
    throw new Error('no chromium on PATH (scripts/setup installs Debian\'s chromium)');
}

// Headless, with WebGL on SwiftShader (no GPU here), a fresh profile that playwright makes
// and removes, and none of Chromium's own network traffic (the machine's network is closed).
export function browserOptions() {
    return {
        executablePath: findChromium(),
        headless: true,
        args: [
            '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
            '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
        ],
    };
}

// A browser of this process's own (the benchmarks').
export async function launchBrowser() {
    return chromium.launch(browserOptions());
}

// The run's shared browser, started by browser-server.mjs, whose state file names it. Its
// close() ends the contexts made through it and leaves the browser to the other tests.
export async function connectBrowser(statePath) {
    let state;
    try {
        state = JSON.parse(fs.readFileSync(statePath, 'utf8'));
    } catch (error) {
        throw new Error(`no shared browser (${error.message}): the web.BrowserStart test starts it ` +
                        `(node browser-server.mjs start ${statePath})`);
    }
    return chromium.connect(state.endpoint, { timeout: patienceMs });
}

const keyNames = {
    Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown', Return: 'Enter',
    space: 'Space', KP_Enter: 'NumpadEnter', F1: 'F1',
};
// A key of the scripts (xdotool's names, as the native runs type them) as playwright names it.
export function browserKey(name) {
    if (!(name in keyNames))
        throw new Error(`no browser key for '${name}'`);
    return keyNames[name];
}

// Runs in the page before its own scripts (an init script): the game's frames as it draws
// them. The game asks for an animation frame only in its buffer swap (library_web.js), so
// at that call the canvas's drawing buffer holds the frame just drawn, not yet shown, and
// a picture asked for is read there with readPixels: at the next swap ('any'), at the next
// one that differs from the last picture handed out ('changed'), or at one that is the same
// as the swap's before it ('settled'). Reading only while a picture is asked for, it leaves
// the page's frames alone otherwise.
function watchFrames() {
    const request = window.requestAnimationFrame.bind(window);
    const getContext = HTMLCanvasElement.prototype.getContext;
    let gl = null, last = null, previous = null;
    const waiting = new Map();
    HTMLCanvasElement.prototype.getContext = function (...args) {
        const made = getContext.apply(this, args);
        if (made && this.id === 'canvas' && /webgl/.test(String(args[0])))
            gl = made;
        return made;
    };
    const read = () => {
        const width = gl.drawingBufferWidth, height = gl.drawingBufferHeight;
        const pixels = new Uint8Array(width * height * 4);
        gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
        return { width, height, pixels, words: new Uint32Array(pixels.buffer) };
    };
    const same = (a, b) => {
        if (!a || !b || a.width !== b.width || a.height !== b.height)
            return false;
        for (let i = 0; i < a.words.length; ++i)
            if (a.words[i] !== b.words[i])
                return false;
        return true;
    };
    const hand = frame => {
        let text = '';
        for (let i = 0; i < frame.pixels.length; i += 0x8000)
            text += String.fromCharCode.apply(null, frame.pixels.subarray(i, i + 0x8000));
        last = frame;
        return { width: frame.width, height: frame.height, bottomUp: btoa(text) };
    };
    // A frame the game keeps (its GL calls the last drawn frame's own) leaves the canvas
    // showing that one, and its drawing buffer holds nothing to read: while a picture is
    // asked for, every frame is drawn.
    const drawNext = () => {
        const frames = window.Module && window.Module.battleFrames;
        if (frames)
            frames.redraw = true;
    };
    window.requestAnimationFrame = callback => {
        if (gl && waiting.size) {
            const frame = read();
            for (const [id, { kind, resolve }] of waiting)
                if (kind === 'any' || (kind === 'changed' && !same(frame, last)) ||
                    (kind === 'settled' && same(frame, previous))) {
                    waiting.delete(id);
                    resolve(hand(frame));
                }
            previous = frame;
            if (waiting.size)
                drawNext();
        } else {
            previous = null;
        }
        return request(callback);
    };
    Object.defineProperty(window, 'battleTestFrames', {
        value: {
            next: (kind, id) => new Promise(resolve => {
                waiting.set(id, { kind, resolve });
                drawNext();
            }),
            cancel: id => waiting.delete(id),
        },
    });
}

// One page of the game: everything it writes to the console and every dialog it shows are
// kept in order; alert and confirm are answered (OK, or `confirmAnswer`). Its waits are on
// the page's own signals: console lines, dialogs, the frames the game swaps, the exit status.
export class GamePage {
    // `contextOptions` adds to or replaces the browser context's (viewport, scale, touch).
    static async open(browser, url, { fixedTime, confirmAnswer = true, initScript, contextOptions = {} } = {}) {
        const context = await browser.newContext({
            viewport: { width: 1000, height: 760 }, deviceScaleFactor: 1, ...contextOptions,
        });
        const page = await context.newPage();
        const game = new GamePage(context, page);
        page.on('console', message => {
            const entry = { type: message.type(), text: message.text() };
            game.console.push(entry);
            if (entry.type === 'log')
                game.lines.push(entry.text);
            game.changed();
        });
        page.on('pageerror', error => game.pageErrors.push(String(error)));
        page.on('dialog', async dialog => {
            game.dialogs.push({ type: dialog.type(), message: dialog.message() });
            game.changed();
            if (dialog.type() === 'confirm' && !confirmAnswer)
                await dialog.dismiss();
            else
                await dialog.accept();
        });
        if (fixedTime !== undefined)
            await page.clock.setFixedTime(fixedTime);
        await page.addInitScript(watchFrames);
        if (initScript)
            await page.addInitScript(initScript);
        // Not Playwright's 30 s: a busy machine loads the page late, never this late.
        await page.goto(url, { timeout: patienceMs });
        return game;
    }

    constructor(context, page) {
        this.context = context;
        this.page = page;
        this.console = [];
        this.lines = [];
        this.dialogs = [];
        this.pageErrors = [];
        this.waiters = new Set();
        this.frameRequests = 0;
    }

    // What the page has said since changed: the waits on it look again.
    changed() {
        for (const waiter of this.waiters)
            waiter();
    }

    // Waits until test() of what the page has said (console lines, dialogs) holds, looked
    // at again each time the page says more.
    async until(test, timeoutMs, what) {
        if (test())
            return;
        let waiter, timer;
        try {
            await new Promise((resolve, reject) => {
                waiter = () => { if (test()) resolve(); };
                this.waiters.add(waiter);
                timer = setTimeout(() => reject(new Error(`${what}: not within ${timeoutMs / 1000} s`)), timeoutMs);
            });
        } finally {
            this.waiters.delete(waiter);
            clearTimeout(timer);
        }
    }

    // For what the page shows no signal of (the layout, say): test() asked again every 20 ms.
    async waitFor(test, timeoutMs, what) {
        if (!await waitUntil(test, timeoutMs))
            throw new Error(`${what}: not within ${timeoutMs / 1000} s`);
    }

    async waitForLines(count, timeoutMs = patienceMs) {
        await this.until(() => this.lines.length >= count, timeoutMs,
                         `${count} console lines (have ${this.lines.length}: ${JSON.stringify(this.lines)})`);
        return this.lines;
    }

    async waitForDialog(timeoutMs = patienceMs) {
        await this.until(() => this.dialogs.length > 0, timeoutMs, 'a dialog');
        return this.dialogs[0];
    }

    // Keys in xdotool's names, pressed in order into the focused canvas.
    async keys(names) {
        for (const name of names)
            await this.page.keyboard.press(browserKey(name));
    }

    // The canvas as shown on the page: { width, height, rgba }, top row first. A screenshot of
    // the page's region where the canvas is (found once), for the pictures compared with the
    // Linux build's and those kept to look at.
    async canvas() {
        if (!this.canvasBox) {
            const where = await this.page.locator('#canvas').boundingBox({ timeout: patienceMs });
            if (!where || [where.x, where.y].some(v => !Number.isInteger(v)))
                throw new Error(`the canvas is not on whole pixels of the page: ${JSON.stringify(where)}`);
            this.canvasBox = where;
        }
        const shot = await this.page.screenshot({ clip: this.canvasBox, animations: 'allow', caret: 'initial', timeout: 0 });
        return decodePng(shot, 'the canvas');
    }

    // A frame the game swaps (watchFrames: 'any', 'changed' or 'settled') as the canvas's
    // drawing buffer holds it: { width, height, rgba }, top row first. A wait that began
    // earlier says its whole patience, `saidMs`, when it runs out.
    async frame(kind, timeoutMs, what, saidMs = timeoutMs) {
        const id = ++this.frameRequests;
        const asked = this.page.evaluate(([k, i]) => window.battleTestFrames.next(k, i), [kind, id]);
        let timer;
        try {
            const late = new Promise((resolve, reject) => {
                timer = setTimeout(() => reject(new Error(`${what}: not within ${saidMs / 1000} s`)), timeoutMs);
            });
            const { width, height, bottomUp } = await Promise.race([asked, late]);
            const read = Buffer.from(bottomUp, 'base64'), rgba = Buffer.alloc(read.length), stride = width * 4;
            for (let y = 0; y < height; ++y)
                read.copy(rgba, y * stride, (height - 1 - y) * stride, (height - y) * stride);
            return { width, height, rgba };
        } catch (error) {
            asked.catch(() => {});
            await this.page.evaluate(i => window.battleTestFrames.cancel(i), id).catch(() => {});
            throw error;
        } finally {
            clearTimeout(timer);
        }
    }

    // The next frame the game swaps.
    async nextFrame(timeoutMs = patienceMs, what = 'a frame') {
        return this.frame('any', timeoutMs, what);
    }

    // The first frame swapped from now on that shows(): the next one, then each that differs
    // from the one before it.
    async waitForPicture(shows, timeoutMs = patienceMs, what = 'the picture') {
        const start = Date.now(), left = () => Math.max(0, timeoutMs - (Date.now() - start));
        let picture = await this.frame('any', left(), what, timeoutMs);
        while (!shows(picture))
            picture = await this.frame('changed', left(), what, timeoutMs);
        return picture;
    }

    // A frame the same as the one swapped before it: with the page's clock fixed, every key
    // taken has then been drawn.
    async settled(timeoutMs = patienceMs) {
        return this.frame('settled', timeoutMs, 'two frames in a row the same');
    }

    // The status the page reports once the game has ended, or null while it runs.
    async exitStatus() {
        return this.page.evaluate(() => {
            const attribute = document.documentElement.dataset.exitStatus;
            return attribute === undefined ? null : { attribute, global: window.battleExitStatus };
        });
    }

    // A real click on the page's close control. Without the wait for the button to stand
    // still over two animation frames: a page busy drawing a full pool of particles on a
    // slow machine may not give two frames within any fixed time.
    async clickClose() {
        await this.page.click('#close', { force: true, timeout: 0 });
    }

    // The page's exit status once it sets it (data-exit-status on the root element).
    async waitForExit(timeoutMs = patienceMs) {
        const said = this.page.evaluate(() => new Promise(resolve => {
            const root = document.documentElement;
            const look = () => {
                if (root.dataset.exitStatus === undefined)
                    return false;
                resolve({ attribute: root.dataset.exitStatus, global: window.battleExitStatus });
                return true;
            };
            if (!look()) {
                const watch = new MutationObserver(() => { if (look()) watch.disconnect(); });
                watch.observe(root, { attributes: true, attributeFilter: ['data-exit-status'] });
            }
        }));
        let timer;
        try {
            return await Promise.race([said, new Promise((resolve, reject) => {
                timer = setTimeout(() => reject(new Error(`the end of the game: not within ${timeoutMs / 1000} s`)), timeoutMs);
            })]);
        } catch (error) {
            said.catch(() => {});
            throw error;
        } finally {
            clearTimeout(timer);
        }
    }

    async dispose() {
        await this.context.close();
    }
}
