// The browser build's figures for bench/run, measured in headless Chromium (SwiftShader's
// WebGL) on the built site:
//   node bench/web.mjs SITE [RUNS]
// prints
//   web-size FILE BYTES GZIPPED   every file the first visit loads (gzip -9), once each: the
//                                 page's, and what its service worker keeps once installed
//   web-first-frame MS            navigation start to the game's first frame, once per load:
//                                 RUNS loads, at least 7, each a first visit (a context of
//                                 its own), after a still WebGL page has been drawn once, so
//                                 that the browser is open as a player's is (its GPU process
//                                 started) and not started by the first load
//   web-frame idle|burst MEDIAN MEAN FRAMES TASK   the frame's own busy time in ms
//   web-idle-cpu SECONDS          the processor time of all the browser's processes over
//                                 10 s from 7 s after the game page's start, the page alone
//   web-still-cpu SECONDS         the same for a still page: a WebGL canvas drawn once
// The frame's own busy time is the time inside the animation-frame callbacks the game asks
// for: its swap sleeps until the browser's next frame, so one callback is one whole frame
// of the game (messages, drawing, the WebGL calls) up to its next swap. Wrapped by an init
// script, the game unchanged. TASK is Chromium's whole main-thread task time per frame over
// the same span (the DevTools protocol's TaskDuration), for comparison. "idle" is 5 s from
// 7 s after the start, once the opening plume is gone; "burst" is 4 s of F1 every 250 ms.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { GamePage, SiteServer, launchBrowser } from '../tests/web/browser.mjs';
import { sleep } from '../tests/web/waiting.mjs';

const [site, runsText] = process.argv.slice(2);
const runs = Number(runsText ?? 5);

function recordFrames() {
    const realRequest = window.requestAnimationFrame.bind(window);
    const record = { firstRequest: null, busy: [] };
    window.battleFrameRecord = record;
    window.requestAnimationFrame = callback => {
        if (record.firstRequest === null)
            record.firstRequest = performance.now();
        return realRequest(time => {
            const start = performance.now();
            try {
                callback(time);
            } finally {
                record.busy.push(performance.now() - start);
            }
        });
    };
}

// User and system time, in seconds, of every process below this one (the browser's):
// /proc/PID/stat's fields 14 and 15, in clock ticks.
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
function browserSeconds() {
    const children = new Map(), ticks = new Map();
    for (const name of fs.readdirSync('/proc')) {
        if (!/^[0-9]+$/.test(name))
            continue;
        let stat;
        try {
            stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
        } catch {
            continue; // gone meanwhile
        }
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        const parent = Number(fields[1]);
        if (!children.has(parent))
            children.set(parent, []);
        children.get(parent).push(Number(name));
        ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    }
    let total = 0;
    for (const todo = [process.pid]; todo.length;)
        for (const child of children.get(todo.pop()) ?? []) {
            total += ticks.get(child);
            todo.push(child);
        }
    return total / ticksPerSecond;
}

// The browser's processor time over 10 s from 7 s after `since` (the page's start, in the
// page's clock), with nothing else open in it.
async function idleSeconds(page) {
    const since = await page.evaluate(() => performance.now());
    await sleep(Math.max(0, 7000 - since));
    const before = browserSeconds();
    await sleep(10000);
    return browserSeconds() - before;
}

// A page that draws one WebGL frame of the game's size and nothing after it: the floor.
const stillPage = `<!doctype html><canvas id="still" width="800" height="600"></canvas><script>
    const gl = document.getElementById('still').getContext('webgl', { alpha: false });
    gl.clearColor(0, 0, 0.5, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
</script>`;

const median = list => {
    const sorted = [...list].sort((a, b) => a - b), n = sorted.length;
    return n % 2 ? sorted[(n - 1) / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
};

async function taskSeconds(cdp) {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find(m => m.name === 'TaskDuration').value;
}

// The frames of one span: what body() does while they are counted.
async function measure(game, cdp, body) {
    await game.page.evaluate(() => { window.battleFrameRecord.busy.length = 0; });
    const taskBefore = await taskSeconds(cdp);
    await body();
    const taskAfter = await taskSeconds(cdp);
    const busy = await game.page.evaluate(() => window.battleFrameRecord.busy.slice());
    const mean = busy.reduce((a, b) => a + b, 0) / busy.length;
    return `${median(busy).toFixed(3)} ${mean.toFixed(3)} ${busy.length} ${((taskAfter - taskBefore) * 1000 / busy.length).toFixed(3)}`;
}

// Until the page's service worker is installed (its install keeps the site's shell) and
// keeps the page's own files, so that every file of the first visit has been asked for.
async function workerKept(game) {
    await game.waitFor(() => game.page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        if (!registration || !registration.active)
            return false;
        for (const name of await caches.keys())
            if (await (await caches.open(name)).match('battle.wasm'))
                return true;
        return false;
    }), 60000, 'the service worker keeping the first visit\'s files');
}

const server = await new SiteServer(site).start();
const browser = await launchBrowser();
try {
    // The browser open and the server serving, as a player's are before the first visit:
    // a still WebGL page drawn once (the GPU process started), the site's files served once.
    for (const name of ['battle.html', 'offline.js', 'battle.js', 'battle.wasm'])
        await (await fetch(server.url(name))).arrayBuffer();
    const warm = await browser.newContext({ viewport: { width: 1000, height: 760 } });
    const warmPage = await warm.newPage();
    await warmPage.setContent(stillPage);
    await warmPage.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await warm.close();
    const loads = Math.max(runs, 7);
    const firstFrames = [];
    for (let run = 0; run < loads; ++run) {
        server.requests.length = 0;
        const game = await GamePage.open(browser, server.url('battle.html'), { initScript: recordFrames });
        await game.waitFor(() => game.page.evaluate(() => window.battleFrameRecord.firstRequest !== null), 60000,
                           'the first frame');
        firstFrames.push(await game.page.evaluate(() => window.battleFrameRecord.firstRequest));
        if (run === 0) {
            await workerKept(game);
            for (const name of [...new Set(server.requests)]) {
                const bytes = fs.readFileSync(path.join(site, name));
                console.log(`web-size ${name.replace(/^\//, '')} ${bytes.length} ${zlib.gzipSync(bytes, { level: 9 }).length}`);
            }
        }
        if (run === loads - 1) {
            const cdp = await game.context.newCDPSession(game.page);
            await cdp.send('Performance.enable');
            const since = await game.page.evaluate(() => performance.now());
            await sleep(Math.max(0, 7000 - since));
            console.log(`web-frame idle ${await measure(game, cdp, () => sleep(5000))}`);
            console.log(`web-frame burst ${await measure(game, cdp, async () => {
                for (let i = 0; i < 16; ++i) {
                    await game.page.keyboard.press('F1');
                    await sleep(250);
                }
            })}`);
        }
        await game.dispose();
    }
    for (const ms of firstFrames)
        console.log(`web-first-frame ${ms.toFixed(1)}`);
    // The idle page's cost beside a still page's, each alone in the browser.
    const game = await GamePage.open(browser, server.url('battle.html'));
    console.log(`web-idle-cpu ${(await idleSeconds(game.page)).toFixed(3)}`);
    await game.dispose();
    const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
    const still = await context.newPage();
    await still.setContent(stillPage);
    console.log(`web-still-cpu ${(await idleSeconds(still)).toFixed(3)}`);
    await context.close();
} finally {
    await browser.close();
    await server.stop();
}
