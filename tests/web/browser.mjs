// The browser build as a player meets it, for the tests and the benchmarks: a static server
// on 127.0.0.1 serving the built site, Debian's Chromium found on PATH driven headless by
// playwright-core (no browser of its own is downloaded), and one game page in it with its
// console lines, dialogs, keys, canvas pictures and exit status.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { decodePng } from './png.mjs';

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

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
    return chromium.connect(state.endpoint, { timeout: 120000 });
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

// One page of the game: everything it writes to the console and every dialog it shows are
// kept in order; alert and confirm are answered (OK, or `confirmAnswer`).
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
        });
        page.on('pageerror', error => game.pageErrors.push(String(error)));
        page.on('dialog', async dialog => {
            game.dialogs.push({ type: dialog.type(), message: dialog.message() });
            if (dialog.type() === 'confirm' && !confirmAnswer)
                await dialog.dismiss();
            else
                await dialog.accept();
        });
        if (fixedTime !== undefined)
            await page.clock.setFixedTime(fixedTime);
        if (initScript)
            await page.addInitScript(initScript);
        // Not Playwright's 30 s: a busy machine loads the page late, never this late.
        await page.goto(url, { timeout: 120000 });
        return game;
    }

    constructor(context, page) {
        this.context = context;
        this.page = page;
        this.console = [];
        this.lines = [];
        this.dialogs = [];
        this.pageErrors = [];
    }

    async waitFor(test, timeoutMs, what) {
        for (const start = Date.now(); !(await test());) {
            if (Date.now() - start > timeoutMs)
                throw new Error(`${what}: not within ${timeoutMs / 1000} s`);
            await sleep(20);
        }
    }

    async waitForLines(count, timeoutMs = 120000) {
        await this.waitFor(() => this.lines.length >= count, timeoutMs,
                           `${count} console lines (have ${this.lines.length}: ${JSON.stringify(this.lines)})`);
        return this.lines;
    }

    async waitForDialog(timeoutMs = 120000) {
        await this.waitFor(() => this.dialogs.length > 0, timeoutMs, 'a dialog');
        return this.dialogs[0];
    }

    // Keys in xdotool's names, pressed in order into the focused canvas.
    async keys(names) {
        for (const name of names)
            await this.page.keyboard.press(browserKey(name));
    }

    // The canvas as shown on the page: { width, height, rgba }, top row first. Taken as
    // the page's region where the canvas is (found once), which waits for nothing but the
    // next frame: however slowly a loaded machine draws, a picture comes.
    async canvas() {
        if (!this.canvasBox) {
            const where = await this.page.locator('#canvas').boundingBox({ timeout: 120000 });
            if (!where || [where.x, where.y].some(v => !Number.isInteger(v)))
                throw new Error(`the canvas is not on whole pixels of the page: ${JSON.stringify(where)}`);
            this.canvasBox = where;
        }
        const shot = await this.page.screenshot({ clip: this.canvasBox, animations: 'allow', caret: 'initial', timeout: 0 });
        return decodePng(shot, 'the canvas');
    }

    async waitForPicture(shows, timeoutMs = 120000, what = 'the picture') {
        let picture;
        await this.waitFor(async () => shows(picture = await this.canvas()), timeoutMs, what);
        return picture;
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

    async waitForExit(timeoutMs = 120000) {
        let status = null;
        await this.waitFor(async () => (status = await this.exitStatus()) !== null, timeoutMs, 'the end of the game');
        return status;
    }

    async dispose() {
        await this.context.close();
    }
}
