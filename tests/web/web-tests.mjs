// The browser build's tests, one per run:
//   node web-tests.mjs CONFIG.json TEST
// CONFIG (written by CMake) names the built site, the Linux games and their data folder,
// the stopped-clock tool, the screenshot folder and the state file of the run's shared
// browser (browser-server.mjs), in which each test opens contexts of its own. The tests
// that compare with the Linux build run on an X display (tests/with-xvfb). Every run ends
// its contexts, its servers and any game it started, and exits 0 when the test passed.
import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { promisify } from 'node:util';
import { chromium } from 'playwright-core';
import { GamePage, SiteServer, browserOptions, connectBrowser } from './browser.mjs';
import { NativeGame } from './native.mjs';
import { decodePng, encodePng } from './png.mjs';
import { patienceMs, sleep, waitUntil } from './waiting.mjs';
import {
    bannerRows, box, compareRows, count, isRed, isWarm, isWhite, menuRows, panelRows, pixel, samePicture, textBands,
} from './pictures.mjs';

const run = promisify(execFile);
const [configPath, testName] = process.argv.slice(2);
const config = JSON.parse(fs.readFileSync(configPath, 'utf8'));

// The calendar second both builds are stopped at: the seed of every fight below.
const stoppedSecond = 1767225600;
const fixedTime = stoppedSecond * 1000;
const pages = { A: 'battle.html', B: 'battle-b.html' };
const players = { A: 'Reru Vuvuzod', B: 'KingArthur' };

const firstFramesShown = picture => count(picture, 0, panelRows[0], 800, panelRows[1], isWhite) > 100;

function save(picture, name) {
    fs.mkdirSync(config.screenshots, { recursive: true });
    fs.writeFileSync(path.join(config.screenshots, `web-${name}.png`), encodePng(picture));
}

// The whole page as a player sees it.
async function savePage(game, name) {
    fs.mkdirSync(config.screenshots, { recursive: true });
    await game.page.screenshot({ path: path.join(config.screenshots, `web-${name}.png`) });
}

// The run's one browser (browser-server.mjs); closing it here ends this test's contexts.
const sharedBrowser = () => connectBrowser(config.browser);

// Runs body(site) with the site served and the shared browser connected, and ends the
// server and this test's contexts afterwards.
async function withBrowser(body, root = config.site) {
    const server = await new SiteServer(root).start();
    const browser = await sharedBrowser();
    try {
        return await body({ server, browser });
    } finally {
        await browser.close();
        await server.stop();
    }
}

async function openGame({ server, browser }, roster = 'A', options = {}) {
    const game = await GamePage.open(browser, server.url(pages[roster]), { fixedTime, ...options });
    return game;
}

// The first frame the game swaps with its status panel drawn.
async function firstFrames(game) {
    return game.waitForPicture(firstFramesShown, patienceMs, 'the status panel on the canvas');
}

// The canvas as the page shows it once the game's frames have settled: a screenshot, for
// the pictures compared with the Linux build's and those kept to look at.
async function shownSettled(game) {
    await game.settled();
    return game.canvas();
}

// The selected command: the box around the red pixels of the menu.
const redBox = picture => box(picture, 0, menuRows[0], 800, menuRows[1], isRed);

// The Linux game's picture once two grabs in a row are the same (and `shows` is true of
// it): with the clock stopped, every key taken has then been drawn.
async function stable(grab, shows = () => true) {
    let last = await grab(), settled = null;
    const same = async () => {
        const next = await grab();
        if (shows(next) && samePicture(last, next))
            settled = next;
        last = next;
        return settled !== null;
    };
    await sleep(100);
    if (!await waitUntil(same, patienceMs, 100))
        throw new Error(`the picture did not settle within ${patienceMs / 1000} s`);
    return settled;
}

// The key scripts of the trace comparison: turns with every command of the first two
// columns, F1 bursts between them (their particles draw from the battle's generator), and
// Charge AP, until the fight is over and confirming plays nothing more.
function fightScript() {
    const keys = ['F1'];
    for (let turn = 0; turn < 60; ++turn) {
        if (turn % 7 === 3)
            keys.push('F1');
        if (turn % 4 === 3)
            keys.push('Down', 'Down', 'Right', 'Return', 'Up', 'Up', 'Left');
        else if (turn % 5 === 1)
            keys.push('Right', 'Return', 'Left');
        else if (turn % 6 === 2)
            keys.push('Down', 'space', 'Up');
        else
            keys.push(turn % 2 ? 'KP_Enter' : 'Return');
    }
    return keys;
}

async function nativeRun(roster, body) {
    const game = new NativeGame({
        binary: config.games[roster], assets: config.assets, stoppedClock: config.stoppedClock, seconds: stoppedSecond,
    });
    try {
        await game.waitForWindow();
        return await body(game);
    } finally {
        await game.dispose();
    }
}

async function nativeTrace(roster, keys) {
    return nativeRun(roster, async game => {
        await game.keys(keys);
        assert.equal(await game.close(patienceMs), 0, `the Linux game's exit status (stderr: ${game.errors()})`);
        return game.lines();
    });
}

async function browserTrace(roster, keys) {
    return withBrowser(async site => {
        const game = await openGame(site, roster);
        await firstFrames(game);
        await game.keys(keys);
        await game.clickClose();
        const status = await game.waitForExit();
        assert.equal(status.attribute, '0');
        assert.deepEqual(game.pageErrors, []);
        return game.lines;
    });
}

async function traceMatchesLinux(roster) {
    const keys = fightScript();
    const browser = await browserTrace(roster, keys);
    const linux = await nativeTrace(roster, keys);
    fs.mkdirSync(config.screenshots, { recursive: true });
    fs.writeFileSync(path.join(config.screenshots, `web-trace-${roster}.txt`), browser.join('\n') + '\n');
    fs.writeFileSync(path.join(config.screenshots, `linux-trace-${roster}.txt`), linux.join('\n') + '\n');
    console.log(`${roster}: ${keys.length} keys, ${linux.length} trace lines from the Linux build, ` +
                `${browser.length} from the browser`);
    assert.ok(linux.length >= 20, `the Linux build wrote only ${linux.length} lines`);
    assert.ok(linux[0].startsWith(`${players[roster]} THP: `), linux[0]);
    for (let i = 0; i < Math.max(browser.length, linux.length); ++i)
        assert.equal(browser[i], linux[i], `trace line ${i + 1} (browser, then Linux)`);
}

const tests = {
    async PageLoadsWithPanelMenuAndOpeningBanner() {
        await withBrowser(async site => {
            const game = await openGame(site);
            await firstFrames(game);
            // What the page shows is what the game drew: the screenshot is the drawing
            // buffer of the frame read inside the page.
            const drawn = await game.settled();
            const picture = await game.canvas();
            assert.ok(samePicture(picture, drawn), 'the canvas shown is not the frame the game drew');
            save(picture, 'start');
            await savePage(game, 'start-page');
            const page = await game.page.evaluate(() => {
                const canvas = document.getElementById('canvas');
                return { title: document.title, width: canvas.width, height: canvas.height,
                         focused: document.activeElement === canvas };
            });
            assert.deepEqual(page, { title: 'Reru Vuvuzod against the Orc - Skarnfold', width: 800, height: 600,
                                     focused: true });
            assert.equal(picture.width, 800);
            assert.equal(picture.height, 600);
            // The first command selected (red), the one beside it white; the panel and the
            // opening banner there; nothing written yet.
            assert.ok(count(picture, 0, 482, 150, 506, isRed) > 20, 'the first command is not red');
            assert.ok(count(picture, 150, 482, 300, 506, isWhite) > 20, 'the second command is not white');
            assert.equal(count(picture, 150, 482, 300, 506, isRed), 0);
            assert.ok(count(picture, 0, panelRows[0], 800, panelRows[1], isWhite) > 100, 'no panel');
            assert.ok(count(picture, 0, bannerRows[0], 800, bannerRows[1], isWhite) > 100, 'no opening banner');
            // Nothing but the text: the scene's particles are still (the clock stands).
            assert.equal(count(picture, 0, 0, 800, 600, p => p.some(c => c > 0) && !isWhite(p) && !isRed(p) &&
                                                          p.some(c => c > 60)), 0);
            assert.deepEqual(game.lines, []);
            assert.deepEqual(game.dialogs, []);
            assert.deepEqual(game.pageErrors, []);
            // And pixel for pixel what the Linux build shows at its start: nothing but text.
            const openingShown = p => firstFramesShown(p) && count(p, 0, bannerRows[0], 800, bannerRows[1], isWhite) > 100;
            const linux = await nativeRun('A', async native => stable(() => native.grab(), openingShown));
            save(linux, 'start-linux');
            const all = compareRows(picture, linux, 0, 600, 0);
            assert.equal(all.differ, 0, `${all.differ} pixels differ from the Linux build's, the first ` +
                                        JSON.stringify(all.first));
        });
    },

    async SettledFramesAreKeptAndTheFirstChangeIsDrawnAtOnce() {
        await withBrowser(async site => {
            // The clock stands, so once the opening frames are drawn every frame makes the
            // same GL calls as the one before: the game keeps them undrawn, and the canvas
            // goes on showing its picture.
            const game = await openGame(site);
            const start = redBox(await firstFrames(game));
            const frames = () => game.page.evaluate(() => {
                const f = window.Module.battleFrames;
                return { drawn: f.drawn, kept: f.kept, recent: f.recent.slice() };
            });
            const keptSince = async since => (await frames()).kept - since;
            const before = await frames();
            await game.waitFor(async () => await keptSince(before.kept) >= 30, patienceMs, '30 frames kept');
            const settled = await frames();
            assert.deepEqual(settled.recent.slice(-30), new Array(30).fill(0), 'a settled frame was drawn again');
            const shown = await game.canvas();
            assert.ok(firstFramesShown(shown), 'the canvas lost its picture while the frames were kept');
            assert.deepEqual(redBox(shown), start);
            // A key: the first frame after it is drawn, the ones after it are kept again.
            await game.keys(['Right']);
            await game.waitFor(async () => await keptSince(settled.kept) >= 20, patienceMs, 'frames after the key');
            const after = await frames();
            const since = after.drawn + after.kept - (settled.drawn + settled.kept);
            const fates = after.recent.slice(-since);
            assert.equal(after.drawn, settled.drawn + 1, `frames after the key: ${fates.join('')}`);
            assert.deepEqual(fates.slice(fates.indexOf(1) + 1), new Array(since - fates.indexOf(1) - 1).fill(0));
            const moved = redBox(await game.canvas());
            assert.ok(moved && moved.left >= 140 && moved.bottom === start.bottom,
                      `the selection shown did not move right: ${JSON.stringify(moved)}`);
            assert.deepEqual(game.pageErrors, []);
        });
    },

    async ArrowKeysMoveTheRedSelection() {
        await withBrowser(async site => {
            const game = await openGame(site);
            const start = redBox(await firstFrames(game));
            assert.ok(start && start.left < 10, `the first command is not selected: ${JSON.stringify(start)}`);
            // Key, then where the red selection must be: one column (the longest command's
            // width) to the right, one row (15 pixels) down, and back to the very same pixels.
            // Rows are told by the text's foot: none of these commands has a descender.
            const steps = [
                ['Right', b => b.left >= 140 && b.bottom === start.bottom],
                ['Down', b => b.left >= 140 && b.bottom === start.bottom + 15],
                ['Left', b => b.left < 10 && b.bottom === start.bottom + 15],
                ['Up', b => JSON.stringify(b) === JSON.stringify(start)],
            ];
            for (const [key, where] of steps) {
                await game.keys([key]);
                const picture = await game.waitForPicture(p => { const b = redBox(p); return b && where(b); }, patienceMs,
                                                          `the red selection after ${key}`);
                // One command is red, the rest of the menu white.
                const red = redBox(picture);
                assert.ok(red.bottom - red.top <= 16 && red.right - red.left <= 160, JSON.stringify(red));
                assert.ok(count(picture, 0, menuRows[0], 800, menuRows[1], isWhite) > 200);
            }
            assert.deepEqual(game.lines, [], 'arrow keys wrote trace lines');
        });
    },

    async EnterSpaceAndKeypadEnterEachPlayATurn() {
        const turns = {};
        await withBrowser(async site => {
            for (const key of ['Return', 'space', 'KP_Enter']) {
                const game = await openGame(site);
                await firstFrames(game);
                assert.deepEqual(game.lines, []);
                await game.keys([key]);
                // The player's move and the Orc's answer, two trace lines each.
                const lines = (await game.waitForLines(4)).slice(0, 4);
                assert.match(lines[0], /^Reru Vuvuzod THP: -?[0-9.e+-]+$/);
                assert.match(lines[1], /^Reru Vuvuzod hitroll: ([1-9][0-9]?|100)$/);
                assert.match(lines[2], /^Orc THP: -?[0-9.e+-]+$/);
                assert.match(lines[3], /^Orc hitroll: ([1-9][0-9]?|100)$/);
                turns[key] = lines;
                await game.dispose();
            }
        });
        // The same fight from the same second: each key played the same first turn.
        assert.deepEqual(turns.space, turns.Return);
        assert.deepEqual(turns.KP_Enter, turns.Return);
    },

    async F1BurstsParticlesInTheMiddle() {
        await withBrowser(async site => {
            const game = await openGame(site);
            const before = await firstFrames(game);
            assert.equal(count(before, 250, 220, 550, 380, isWarm), 0);
            await game.keys(['F1']);
            await game.waitForPicture(p => count(p, 250, 220, 550, 380, isWarm) > 2000, patienceMs, 'the burst in the middle');
            const after = await shownSettled(game);
            assert.ok(count(after, 250, 220, 550, 380, isWarm) > 2000, 'the burst is not shown in the middle');
            save(after, 'burst');
            // Around the middle, and the text untouched by it.
            assert.equal(count(after, 0, 0, 800, 200, isWarm) - count(after, 0, 0, 800, 200, isRed), 0);
            // The clock stands, so the particles stay where they were born; 300 ms later on
            // the page's clock they have flown out from there, to the left too (the plume,
            // whose window opens for the same 300 ms, rises at the right).
            const born = box(after, 0, 200, 800, 480, isWarm);
            assert.ok(born.left > 250 && born.right < 550, `the burst is not in the middle: ${JSON.stringify(born)}`);
            await game.page.clock.setFixedTime(fixedTime + 300);
            const flownOut = p => count(p, 0, 200, born.left - 30, 480, isWarm) > 50;
            await game.waitForPicture(flownOut, patienceMs, 'the burst flown out 300 ms later');
            const flown = await shownSettled(game);
            assert.ok(flownOut(flown), 'the burst is not shown flown out 300 ms later');
            save(flown, 'burst-300ms');
            assert.deepEqual(game.lines, [], 'F1 wrote trace lines');
        });
    },

    async TwoBurstsFillThePoolAndAreDrawnInOneFrame() {
        // Under the standing clock no particle ages, so two bursts of F1 have all 2000 of
        // the burst's pool alive: the largest draw the game makes (2000 quads as 12000
        // vertices of 24 bytes, 288 KB, from one batch of the web GL layer). Its frame is
        // drawn, the second thousand's light added to the first's (where the red is not
        // full already), and the game goes on.
        await withBrowser(async site => {
            const game = await openGame(site);
            await firstFrames(game);
            await game.keys(['F1']);
            await game.waitForPicture(p => count(p, 250, 220, 550, 380, isWarm) > 2000, patienceMs, 'the first burst');
            const once = await shownSettled(game);
            await game.keys(['F1']);
            await game.waitForPicture(p => !samePicture(p, once), patienceMs, 'the second burst');
            const twice = await shownSettled(game);
            save(twice, 'two-bursts');
            const light = picture => {
                let sum = 0;
                for (let y = 220; y < 380; ++y)
                    for (let x = 250; x < 550; ++x)
                        sum += pixel(picture, x, y)[0] + pixel(picture, x, y)[1];
                return sum;
            };
            assert.ok(count(twice, 250, 220, 550, 380, isWarm) >= count(once, 250, 220, 550, 380, isWarm));
            assert.ok(light(twice) > light(once), `${light(twice)} against ${light(once)}`);
            // The game still draws what a key changes.
            const selected = redBox(twice);
            await game.keys(['Right']);
            await game.waitForPicture(p => { const b = redBox(p); return b && b.left > selected.left; }, patienceMs, 'the next command selected');
            assert.equal(await game.exitStatus(), null);
            assert.deepEqual(game.pageErrors, []);
        });
    },

    async TraceMatchesLinuxBuildRosterA() { await traceMatchesLinux('A'); },
    async TraceMatchesLinuxBuildRosterB() { await traceMatchesLinux('B'); },

    async CanvasMatchesLinuxFrame() {
        // A burst (still, as the clock stands) and a turn of CrossSlash: the panel's new
        // numbers, the report in the banner and the second command selected.
        const keys = ['F1', 'Right', 'Return'];
        const browser = await withBrowser(async site => {
            const game = await openGame(site);
            await firstFrames(game);
            await game.keys(keys);
            await game.waitForLines(4);
            return shownSettled(game);
        });
        const linux = await nativeRun('A', async game => {
            await game.keys(keys);
            await game.waitForLines(4);
            return stable(() => game.grab());
        });
        save(browser, 'frame-browser');
        save(linux, 'frame-linux');
        assert.equal(browser.width, linux.width);
        assert.equal(browser.height, linux.height);
        // The text exactly, pixel for pixel, in every row it is drawn on.
        for (const [top, bottom] of textBands) {
            const text = compareRows(browser, linux, top, bottom, 0);
            assert.equal(text.differ, 0, `rows ${top} to ${bottom}: ${text.differ} pixels differ, the first ` +
                                         JSON.stringify(text.first));
        }
        assert.ok(count(linux, 0, bannerRows[0], 800, bannerRows[1], isWhite) > 100, 'no report in the banner');
        // Elsewhere (the burst's blended quads, drawn by another rasteriser): no pixel off by
        // more than 32 in a channel, at most 2 % of them off at all, and a mean difference of
        // at most 0.25 per channel.
        const rest = [[0, panelRows[0]], [panelRows[1], bannerRows[0]], [bannerRows[1], menuRows[0]], [menuRows[1], 600]];
        let pixels = 0, differ = 0, farOff = 0, sum = 0;
        for (const [top, bottom] of rest) {
            const part = compareRows(browser, linux, top, bottom, 32);
            pixels += part.pixels;
            differ += part.differ;
            farOff += part.farOff;
            sum += part.mean * part.pixels;
        }
        console.log(`outside the text: ${differ} of ${pixels} pixels differ, ${farOff} by more than 32, ` +
                    `mean difference ${(sum / pixels).toFixed(4)} per channel`);
        assert.ok(count(linux, 250, 220, 550, 380, isWarm) > 2000, 'no burst in the Linux frame');
        assert.ok(count(browser, 250, 220, 550, 380, isWarm) > 2000, 'no burst in the browser frame');
        assert.equal(farOff, 0, `${farOff} pixels differ by more than 32`);
        assert.ok(differ <= pixels / 50, `${differ} of ${pixels} pixels differ`);
        assert.ok(sum / pixels <= 0.25, `mean difference ${sum / pixels}`);
    },

    async MissingDataFileShowsErrorAndEndsWithStatusOne() {
        await withBrowser(async site => {
            const game = await GamePage.open(site.browser, site.server.url('battle.html'), { fixedTime });
            const dialog = await game.waitForDialog();
            console.log(`the page's ${dialog.type}: ${JSON.stringify(dialog.message)}`);
            assert.equal(dialog.type, 'alert');
            assert.ok(dialog.message.startsWith('ERROR\n\n'), JSON.stringify(dialog.message));
            assert.ok(dialog.message.includes(config.missingFile), JSON.stringify(dialog.message));
            const status = await game.waitForExit();
            assert.deepEqual(status, { attribute: '1', global: 1 });
            await savePage(game, 'missing-data-page');
            // The box's caption and text stay on the page once it is answered and the game
            // has ended; the exit status is the scripts' (data-exit-status), not the page's
            // words, and a new game, which would fail as this one did, is not offered.
            const said = (await game.page.locator('#status').innerText()).replace(/\s+/g, ' ');
            const [caption, text] = dialog.message.split('\n\n');
            assert.ok(said.includes(caption) && said.includes(text.replace(/\s+/g, ' ')),
                      `the page says ${JSON.stringify(said)}, not the box's ${JSON.stringify(dialog.message)}`);
            assert.doesNotMatch(said, /exit status|\b1\b/);
            assert.equal(await game.page.getByRole('link', { name: 'New fight' }).isVisible(), false);
            assert.deepEqual(game.lines, []);
            assert.ok(game.console.some(m => m.type === 'error' && m.text.includes(config.missingFile)),
                      `stderr did not name the file: ${JSON.stringify(game.console)}`);
        }, config.brokenSite);
    },

    async CloseControlEndsWithStatusZero() {
        await withBrowser(async site => {
            const game = await openGame(site);
            await firstFrames(game);
            assert.equal(await game.exitStatus(), null);
            const before = await game.page.innerText('body');
            await game.clickClose();
            const status = await game.waitForExit();
            assert.deepEqual(status, { attribute: '0', global: 0 });
            const after = await game.page.innerText('body');
            await savePage(game, 'closed-page');
            assert.notEqual(after, before, 'the page does not say the game has ended');
            assert.match(after, /The game has ended/, 'the page does not say the game has ended');
            assert.doesNotMatch(after, /exit status|\b0\b/, 'the page shows the exit status');
            assert.deepEqual(game.lines, []);
            assert.deepEqual(game.dialogs, []);
            assert.deepEqual(game.pageErrors, []);
            // The offer of a new fight starts a new game, which plays.
            await game.page.getByRole('link', { name: 'New fight' }).click();
            await game.waitFor(async () => (await game.exitStatus()) === null, patienceMs, 'a new game');
            await firstFrames(game);
            await game.keys(['Return']);
            await game.waitForLines(4, patienceMs);
            assert.equal(await game.exitStatus(), null);
        });
    },

    async PackageUnpacksAndPlaysFromAnotherStaticServer() {
        // Unpacked into a folder of its own and served by Python's http.server, as a
        // player might; both rosters play a turn and close with status 0.
        const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'battle-web-zip-'));
        let server;
        try {
            await run('unzip', ['-q', config.zip, '-d', dir]);
            assert.deepEqual(fs.readdirSync(dir).sort(),
                             ['README.txt', 'battle-b.html', 'battle-b.js', 'battle-b.wasm', 'battle-b.wasm.js',
                              'battle.html', 'battle.js', 'battle.wasm', 'battle.wasm.js', 'copyright.txt', 'icons',
                              'index.html', 'manifest.json', 'offline.js', 'sw.js']);
            const readme = fs.readFileSync(path.join(dir, 'README.txt'), 'utf8');
            for (const words of ['index.html', 'python3 -m http.server', 'copyright.txt'])
                assert.ok(readme.includes(words), `README.txt does not say "${words}"`);
            const copyright = fs.readFileSync(path.join(config.assets, '..', 'packaging', 'copyright'), 'utf8');
            assert.equal(fs.readFileSync(path.join(dir, 'copyright.txt'), 'utf8'), copyright.replace(/\n/g, '\r\n'));
            server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '0'],
                           { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, PYTHONUNBUFFERED: '1' } });
            const port = await new Promise((resolve, reject) => {
                let said = '';
                const listen = chunk => {
                    said += chunk;
                    const found = said.match(/port (\d+)/);
                    if (found)
                        resolve(Number(found[1]));
                };
                server.stdout.on('data', listen);
                server.stderr.on('data', listen);
                server.on('exit', code => reject(new Error(`http.server ended with status ${code}: ${said}`)));
            });
            const browser = await sharedBrowser();
            try {
                for (const roster of ['A', 'B']) {
                    const game = await GamePage.open(browser, `http://127.0.0.1:${port}/${pages[roster]}`, { fixedTime });
                    await firstFrames(game);
                    await game.keys(['Return']);
                    const lines = await game.waitForLines(2);
                    assert.ok(lines[0].startsWith(`${players[roster]} THP: `), lines[0]);
                    await game.clickClose();
                    assert.deepEqual(await game.waitForExit(), { attribute: '0', global: 0 });
                    assert.deepEqual(game.pageErrors, []);
                    await game.dispose();
                }
            } finally {
                await browser.close();
            }
        } finally {
            if (server && server.exitCode === null) {
                const ended = new Promise(resolve => server.once('exit', resolve));
                server.kill();
                await ended;
            }
            fs.rmSync(dir, { recursive: true, force: true });
        }
    },
};

// The page's parts as the player sees them: the canvas, the close control, the bar it
// stands in and the on-screen keys, each { x, y, width, height } or null when not shown.
async function pageParts(game) {
    const part = async selector => {
        const locator = game.page.locator(selector);
        return (await locator.isVisible()) ? locator.boundingBox() : null;
    };
    return { canvas: await part('#canvas'), close: await part('#close'), bar: await part('#bar'), pad: await part('#pad') };
}

const inside = (box, width, height) =>
    box && box.x >= 0 && box.y >= 0 && box.x + box.width <= width + 0.01 && box.y + box.height <= height + 0.01;

// The canvas as a picture of the page's own pixels (whatever its size on the page).
async function canvasShown(game) {
    const where = await game.page.locator('#canvas').boundingBox();
    const clip = { x: Math.ceil(where.x), y: Math.ceil(where.y), width: Math.floor(where.width) - 1,
                   height: Math.floor(where.height) - 1 };
    return decodePng(await game.page.screenshot({ clip, animations: 'allow', timeout: 0 }), 'the canvas');
}

// White text in the panel's rows, both at the names (left) and at the numbers (right of
// the middle of the panel), scaled to the canvas's size on the page.
function panelShown(picture) {
    const sx = picture.width / 800, sy = picture.height / 600;
    const rows = [Math.floor(panelRows[0] * sy), Math.ceil(panelRows[1] * sy)];
    return count(picture, 0, rows[0], Math.floor(250 * sx), rows[1], isWhite) > 20 &&
           count(picture, Math.floor(280 * sx), rows[0], Math.ceil(440 * sx), rows[1], isWhite) > 20;
}

// The game draws its panel after the page has taken its new size; then the canvas as the
// page shows it, at that size, shows it too.
async function waitForPanel(game, what) {
    await game.waitForPicture(panelShown, patienceMs, `the panel's names and numbers drawn at ${what}`);
    assert.ok(panelShown(await canvasShown(game)), `the panel's names and numbers not shown at ${what}`);
}

// Waits until the menu's selected command is `name`, as the page's text of the screen has it.
async function selected(game, name) {
    await game.page.getByRole('option', { selected: true }).filter({ hasText: new RegExp(`^${name}$`) })
        .waitFor({ timeout: patienceMs });
    assert.equal(await game.page.getByRole('option', { selected: true }).innerText(), name);
}

// The game's text as the accessibility tree has it.
const screenText = game => game.page.locator('#game').ariaSnapshot();

const newTests = {
    async CanvasFitsTheWindowAtEverySize() {
        // Viewports (CSS pixels) and device scales, each with the canvas's size on the page
        // where a whole factor fits (800 x 600 at 1x, 1600 x 1200 at 2x, in CSS pixels, so
        // whole device pixels at a device scale of 2), or null where it must shrink below 1x.
        // One page for a scale, resized from size to size, as a player resizes or rotates.
        const sizes = [
            [1, 1000, 760, [800, 600]], [1, 640, 480, null], [1, 1093, 526, null], [1, 390, 844, null],
            [1, 844, 390, null], [1, 1700, 1300, [1600, 1200]], [1, 1000, 760, [800, 600]],
            [2, 1000, 760, [800, 600]], [2, 1093, 526, null], [2, 390, 844, null],
        ];
        await withBrowser(async site => {
            const pages = {};
            for (const [scale, width, height, whole] of sizes) {
                let game = pages[scale];
                if (!game) {
                    game = pages[scale] = await openGame(site, 'A', {
                        contextOptions: { viewport: { width, height }, deviceScaleFactor: scale } });
                    await firstFrames(game);
                } else {
                    // The page's resize steps run before its next animation frame: once the
                    // game has swapped one, the page has fitted itself to the new size.
                    await game.page.setViewportSize({ width, height });
                    await game.nextFrame(patienceMs, `a frame at ${width} x ${height}`);
                }
                const what = `${width} x ${height} at scale ${scale}`;
                let parts;
                // As large as the window allows once the page has had the resize: a whole
                // factor where one fits, else the room left of one side is the page's small
                // margins, the bar below (its controls and the keys) and its gap. (Until the
                // page has the new size, the canvas is the last size's, which may fit inside
                // and be smaller.)
                const largest = ({ canvas, bar }) =>
                    whole ? canvas.width === whole[0] && canvas.height === whole[1]
                          : canvas.width >= width - 24 || canvas.height + bar.height >= height - 40;
                await game.waitFor(async () => {
                    parts = await pageParts(game);
                    return inside(parts.canvas, width, height) && inside(parts.close, width, height) && largest(parts);
                }, patienceMs, `the canvas as large as fits and the close control inside ${what}`).catch(error => {
                    throw new Error(`${error.message}: ${JSON.stringify(parts)}`);
                });
                const { canvas, pad } = parts;
                assert.equal(pad, null, `on-screen keys shown untouched at ${what}`);
                assert.ok(Math.abs(canvas.width * 3 - canvas.height * 4) <= 4, `not 4:3 at ${what}: ${JSON.stringify(canvas)}`);
                await waitForPanel(game, what);
                if (scale === 1 && [640, 1093, 390, 844].includes(width))
                    await savePage(game, `fit-${width}x${height}`);
                // No scrolling: the page is no larger than the window.
                const scroll = await game.page.evaluate(() => [document.documentElement.scrollWidth,
                                                               document.documentElement.scrollHeight]);
                assert.ok(scroll[0] <= width && scroll[1] <= height, `the page scrolls at ${what}: ${scroll}`);
            }
            for (const game of Object.values(pages))
                await game.dispose();
        });
    },

    async TabAndSpaceLeaveTheGameRunning() {
        await withBrowser(async site => {
            const game = await openGame(site);
            await firstFrames(game);
            // Tab keeps the focus on the game; Space then plays a turn there, and so do
            // Shift+Tab and Enter; the game goes on.
            await game.page.keyboard.press('Tab');
            await game.page.keyboard.press('Space');
            await game.waitForLines(4, patienceMs);
            await game.page.keyboard.press('Shift+Tab');
            await game.page.keyboard.press('Enter');
            await game.waitForLines(8, patienceMs);
            assert.equal(await game.page.evaluate(() => document.activeElement.id), 'canvas');
            assert.equal(await game.exitStatus(), null, 'the game has ended');
            assert.equal(await game.page.locator('#close').isEnabled(), true);
            // Close is a click's, as the window's close button is.
            await game.clickClose();
            assert.deepEqual(await game.waitForExit(), { attribute: '0', global: 0 });
            assert.deepEqual(game.dialogs, []);
        });
    },

    async ClickBesideTheCanvasGivesTheKeyboardBack() {
        await withBrowser(async site => {
            const game = await openGame(site);
            await firstFrames(game);
            const clickToPlay = game.page.getByText('Click to play');
            assert.equal(await clickToPlay.isVisible(), false, '"Click to play" while the game has the keyboard');
            // The keyboard taken away (the focus on the page's body): the game says so, and
            // Enter plays nothing.
            await game.page.evaluate(() => document.activeElement.blur());
            await clickToPlay.waitFor({ state: 'visible', timeout: patienceMs });
            await savePage(game, 'click-to-play-page');
            await game.page.keyboard.press('Enter');
            // A click on the black beside the canvas gives it back: then Enter plays one turn
            // (four lines, so the Enter before played none).
            const { canvas } = await pageParts(game);
            await game.page.mouse.click(canvas.x / 2, canvas.y + canvas.height / 2);
            await clickToPlay.waitFor({ state: 'hidden', timeout: patienceMs });
            await game.page.keyboard.press('Enter');
            await game.waitForLines(4, patienceMs);
            await game.page.keyboard.press('F1');
            await game.waitForPicture(p => count(p, 250, 220, 550, 380, isWarm) > 2000, patienceMs, 'the burst of F1');
            assert.equal(game.lines.length, 4, JSON.stringify(game.lines));
            assert.equal(await game.exitStatus(), null);
        });
    },

    async IndexLinksBothFights() {
        await withBrowser(async ({ server, browser }) => {
            for (const [roster, name] of [['A', 'Reru Vuvuzod against the Orc'],
                                          ['B', 'KingArthur against the AncientDragon']]) {
                const game = await GamePage.open(browser, server.url('index.html'), { fixedTime });
                assert.equal(await game.page.getByRole('heading').innerText(), 'Skarnfold');
                await game.page.getByRole('link', { name, exact: true }).click();
                // The linked page loaded within the suite's patience, as GamePage.open waits.
                await game.page.waitForURL(server.url(pages[roster]), { timeout: patienceMs });
                await firstFrames(game);
                await game.keys(['Return']);
                const lines = await game.waitForLines(2, patienceMs);
                assert.ok(lines[0].startsWith(`${players[roster]} THP: `), lines[0]);
                await game.dispose();
            }
        });
    },

    async UnpackedZipPlaysFromAFile() {
        // Unpacked and opened as a double-click opens it: from file://, through its front page.
        const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'battle-web-file-'));
        try {
            await run('unzip', ['-q', config.zip, '-d', dir]);
            const browser = await sharedBrowser();
            try {
                for (const [roster, name] of [['A', 'Reru Vuvuzod against the Orc'],
                                              ['B', 'KingArthur against the AncientDragon']]) {
                    const game = await GamePage.open(browser, pathToFileURL(path.join(dir, 'index.html')).href, { fixedTime });
                    await game.page.getByRole('link', { name, exact: true }).click();
                    await game.page.waitForURL(pathToFileURL(path.join(dir, pages[roster])).href, { timeout: patienceMs });
                    await firstFrames(game);
                    await game.keys(['Return']);
                    const lines = await game.waitForLines(4, patienceMs);
                    assert.ok(lines[0].startsWith(`${players[roster]} THP: `), lines[0]);
                    if (roster === 'A')
                        await savePage(game, 'zip-from-file-page');
                    await game.clickClose();
                    assert.deepEqual(await game.waitForExit(), { attribute: '0', global: 0 });
                    assert.deepEqual(game.pageErrors, []);
                    assert.deepEqual(game.console.filter(m => m.type === 'error'), []);
                    await game.dispose();
                }
            } finally {
                await browser.close();
            }
        } finally {
            fs.rmSync(dir, { recursive: true, force: true });
        }
    },

    async ProgramThatCannotBeHadIsNamed() {
        // Each file stood in for, what the page must then say, and the status it ends with
        // for scripts (a shell's for a program not found, 127, or found and unable to run,
        // 126). The page says it in a player's words, with what helps (a reload), and no
        // exit status.
        const wasm = fs.readFileSync(path.join(config.site, 'battle.wasm'));
        const cases = [
            ['/battle.wasm', { status: 404 }, 'The server did not send battle.wasm (it answered "404 Not Found")', '127'],
            ['/battle.wasm', { body: wasm.subarray(0, wasm.length >> 1) }, 'battle.wasm arrived, but it is not the game\'s program', '126'],
            ['/battle.wasm', { body: '<!doctype html><p>a page, not a program' }, 'battle.wasm arrived, but it is not the game\'s program', '126'],
            ['/battle.js', { status: 404 }, 'The server did not send battle.js (it answered "404 Not Found")', '127'],
        ];
        for (const [file, reply, words, exitStatus] of cases) {
            const server = await new SiteServer(config.site, { [file]: reply }).start();
            const browser = await sharedBrowser();
            try {
                const game = await GamePage.open(browser, server.url('battle.html'), { fixedTime });
                const status = await game.waitForExit(patienceMs);
                const said = await game.page.locator('#status').innerText();
                console.log(`${file} ${JSON.stringify(reply.status ?? `${String(reply.body.length)} bytes`)}: ${JSON.stringify(said)}`);
                assert.ok(said.includes(words), `the page says ${JSON.stringify(said)}, not "${words}"`);
                assert.equal(status.attribute, exitStatus);
                if (file === '/battle.wasm' && reply.status === 404)
                    await savePage(game, 'missing-wasm-page');
                assert.match(said, /Reload the page to try again\./);
                assert.doesNotMatch(said, /exit status|12[67]/);
                // A reload can help, a new game in the page cannot.
                const reload = game.page.getByRole('link', { name: 'Reload the page' });
                assert.equal(await reload.isVisible(), true);
                assert.equal(await game.page.getByRole('link', { name: 'New fight' }).isVisible(), false);
                assert.equal(await reload.getAttribute('href'), server.url('battle.html'));
                await game.dispose();
            } finally {
                await browser.close();
                await server.stop();
            }
        }
    },

    async ProgramThatNeverStartsIsSaidToBeLate() {
        // A battle.js that runs and starts nothing: after 30 s on the page's clock, driven
        // here, the page says so.
        const server = await new SiteServer(config.site, { '/battle.js': { body: '// nothing\n' } }).start();
        const browser = await sharedBrowser();
        try {
            const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
            const page = await context.newPage();
            // The page's clock stands still but for the runs below, so that the real time a
            // busy machine takes between the page's count and the first run adds nothing.
            await page.clock.install({ time: fixedTime });
            await page.clock.pauseAt(fixedTime + 1000);
            await page.goto(server.url('battle.html'));
            const status = page.locator('#status');
            // The downloads are real, not on the driven clock: they are waited for first, so a
            // busy machine's late bytes cannot land after the clock has run.
            const loading = /^Loading the game: \d+ KB of \d+ KB\.$/;
            assert.ok(await waitUntil(async () => loading.test(await status.innerText())),
                      `the page never said what it was loading: ${JSON.stringify(await status.innerText())}`);
            await page.clock.runFor(29000);
            assert.match(await status.innerText(), /^Loading the game: \d+ KB of \d+ KB\.$/);
            await page.clock.runFor(2000);
            const said = await status.innerText();
            console.log(`after 31 s: ${JSON.stringify(said)}`);
            assert.match(said, /has not started after 30 s/);
            await context.close();
        } finally {
            await browser.close();
            await server.stop();
        }
    },

    async TouchConfirmPlaysATurn() {
        await withBrowser(async site => {
            const game = await openGame(site, 'A', {
                contextOptions: { viewport: { width: 390, height: 844 }, hasTouch: true } });
            await waitForPanel(game, '390 x 844, touch');
            await game.page.locator('#canvas').tap();
            const confirm = game.page.getByRole('button', { name: 'Confirm' });
            await confirm.waitFor({ state: 'visible', timeout: patienceMs });
            // Right moves the selection, confirm plays it: CrossSlash.
            await game.page.getByRole('button', { name: 'Right' }).tap();
            await selected(game, 'CrossSlash');
            await confirm.tap();
            const lines = await game.waitForLines(4, patienceMs);
            assert.match(lines[0], /^Reru Vuvuzod THP: /);
            const parts = await pageParts(game);
            for (const [name, box] of Object.entries(parts))
                assert.ok(inside(box, 390, 844), `${name} not inside the window: ${JSON.stringify(parts)}`);
            await game.page.locator('[aria-live]').filter({ hasNotText: /^Vezevoze/ }).waitFor({ timeout: patienceMs });
            await savePage(game, 'touch-page');
            assert.deepEqual(game.pageErrors, []);
            // A key pressed: a keyboard is in use, and the on-screen keys go.
            await game.page.keyboard.press('ArrowLeft');
            await confirm.waitFor({ state: 'hidden', timeout: patienceMs });
        });
    },

    async LiveRegionSaysTheBannerAfterATurn() {
        // The Orc's HP and AP as its data file has them, the sixth and seventh fields.
        const orc = fs.readFileSync(path.join(config.assets, 'enemies', 'orc', 'stat.txt'), 'utf8').trim().split(/\s+/);
        const [orcHp, orcAp] = [Number(orc[6]), Number(orc[7])];
        await withBrowser(async site => {
            const game = await openGame(site);
            await firstFrames(game);
            const live = game.page.locator('[aria-live]');
            await live.filter({ hasText: /^Vezevoze/ }).waitFor({ timeout: patienceMs });
            assert.equal(await game.page.getByRole('option', { selected: true }).innerText(), 'Slash');
            await game.keys(['Return']);
            await game.waitForLines(4, patienceMs);
            await live.filter({ hasNotText: /^Vezevoze/ }).waitFor({ timeout: patienceMs });
            const said = await live.textContent();
            const tree = await screenText(game);
            fs.mkdirSync(config.screenshots, { recursive: true });
            fs.writeFileSync(path.join(config.screenshots, 'web-accessibility-after-a-turn.txt'), tree + '\n');
            console.log(tree);
            // The turn's two sentences, as the game words them, and the panel's numbers
            // agreeing with the damage they name.
            const sentence = /^(?:You miss the Orc|Attack: Slash for (\d+) damage)\.  (?:The Orc misses you|The Orc charged for AP|You got hit for (\d+) damage by \w+)\.$/;
            const found = sentence.exec(said);
            assert.ok(found, `the live region says ${JSON.stringify(said)}`);
            const fighters = await game.page.getByRole('list', { name: 'Fighters' }).innerText();
            const hp = orcHp - Number(found[1] ?? 0);
            assert.match(fighters, new RegExp(`^Orc ${hp} HP / \\d+ AP$`, 'm'), fighters);
            assert.match(fighters, /^Reru Vuvuzod \d+ HP \/ \d+ AP$/m, fighters);
            assert.ok(orcAp > 0);
            assert.match(tree, /application "Skarnfold/);
            // The selection read as it moves.
            await game.keys(['Right']);
            await selected(game, 'CrossSlash');
        });
    },
};
// The game's three end messages, in its own words.
const endMessages = ['A winner is you!', 'Slain...', 'What a Pyrrhic victory!'];

// Runs in the page before its scripts: every text the live region of the banner holds, in
// order, a text the same as the one before it not counted twice (window.battleTestSaid).
function recordLiveRegion() {
    window.battleTestSaid = [];
    document.addEventListener('DOMContentLoaded', () => {
        const region = document.querySelector('[aria-live]');
        const said = window.battleTestSaid;
        const look = () => {
            if (said[said.length - 1] !== region.textContent)
                said.push(region.textContent);
        };
        new MutationObserver(look).observe(region, { childList: true, characterData: true, subtree: true });
    });
}

const liveSaid = game => game.page.evaluate(() => window.battleTestSaid.slice());
const sayings = said => said.filter(text => text !== '');

// Presses `key` (a turn's confirming key) and waits until the live region has said one
// thing more; returns it.
async function sayTurn(game, press) {
    const before = sayings(await liveSaid(game)).length;
    await press();
    let said;
    await game.waitFor(async () => sayings(said = await liveSaid(game)).length > before, patienceMs,
                       'the live region saying the turn');
    return sayings(said)[before];
}

// Plays turns with `press` until the live region says an end message (a fight of the
// roster's lasts well under 200 turns of its free attack); returns it.
async function playToTheEnd(game, press) {
    for (let turn = 0; turn < 200; ++turn) {
        const said = await sayTurn(game, press);
        if (endMessages.includes(said))
            return said;
    }
    throw new Error('no end message within 200 turns');
}

// The page's accessibility tree as Chromium gives it to assistive technology (CDP): its
// nodes, the focused one, and the node a node's property points to.
async function accessibilityTree(game) {
    const cdp = await game.context.newCDPSession(game.page);
    try {
        const { nodes } = await cdp.send('Accessibility.getFullAXTree');
        const property = (node, name) => (node.properties ?? []).find(p => p.name === name)?.value;
        const byDom = id => nodes.find(node => node.backendDOMNodeId === id);
        const focused = nodes.find(node => property(node, 'focused')?.value === true && node.role?.value !== 'RootWebArea');
        const pointed = (node, name) => {
            const related = property(node, name)?.relatedNodes ?? [];
            return related.length ? byDom(related[0].backendDOMNodeId) : null;
        };
        // As an indented outline from the root, the text of a node whose name holds it left out.
        const byId = new Map(nodes.map(node => [node.nodeId, node]));
        const lines = [];
        const walk = (node, depth, parentName) => {
            const role = node.role?.value, name = node.name?.value ?? '';
            const shown = !node.ignored && role !== 'InlineTextBox' && !(role === 'StaticText' && parentName !== '') &&
                          !['generic', 'none'].includes(role);
            if (shown) {
                const active = pointed(node, 'activedescendant');
                lines.push(`${'  '.repeat(depth)}${role} ${JSON.stringify(name)}` +
                           (property(node, 'selected')?.value ? ' [selected]' : '') +
                           (property(node, 'focused')?.value ? ' [focused]' : '') +
                           (property(node, 'live')?.value ? ` [live: ${property(node, 'live').value}]` : '') +
                           (active ? ` [activedescendant: ${active.role.value} ${JSON.stringify(active.name?.value)}]` : ''));
            }
            for (const child of node.childIds ?? [])
                if (byId.has(child))
                    walk(byId.get(child), shown ? depth + 1 : depth, shown ? name : parentName);
        };
        walk(nodes[0], 0, '');
        const text = lines.join('\n');
        return { nodes, focused, property, pointed, text };
    } finally {
        await cdp.detach();
    }
}

function saveText(name, text) {
    fs.mkdirSync(config.screenshots, { recursive: true });
    fs.writeFileSync(path.join(config.screenshots, `web-${name}.txt`), text + '\n');
}

// The focused element as a player would name it: its id, or its text.
const focusedId = game => game.page.evaluate(() => document.activeElement.id || document.activeElement.tagName);

// A command's box in the game's frame (800 x 600, top row first) and the page's point at
// its middle: the white or red pixels between x0 and x1 in the menu row `row` (0, 1, 2),
// the rows 15 pixels apart from the first's 482 to 506.
async function commandPoint(game, frame, x0, x1, row) {
    const top = menuRows[0] + 15 * row;
    const found = box(frame, x0, top, x1, top + 20, p => isWhite(p) || isRed(p));
    assert.ok(found, `no command drawn at x ${x0} to ${x1} in row ${row}`);
    const canvas = await game.page.locator('#canvas').boundingBox();
    return {
        x: canvas.x + (found.left + found.right) / 2 * canvas.width / 800,
        y: canvas.y + (found.top + found.bottom) / 2 * canvas.height / 600,
    };
}

// Every control a player can reach on the page (links, buttons) that is shown: its box,
// its visible text and its accessible name as the accessibility tree has it.
async function controls(game) {
    const found = [];
    for (const locator of await game.page.locator('a[href], button').all()) {
        if (!(await locator.isVisible()))
            continue;
        const where = await locator.boundingBox();
        const visible = (await locator.innerText()).trim();
        const id = await locator.evaluate(element => element.id || element.textContent);
        const named = /^- (?:link|button) "((?:[^"\\]|\\.)*)"/.exec(await locator.ariaSnapshot());
        found.push({ id, visible, name: named ? JSON.parse(`"${named[1]}"`) : null, width: where.width, height: where.height });
    }
    return found;
}

// Each control at least 44 x 44 CSS pixels, its accessible name holding its visible words
// (symbols such as the arrows' triangles are not words), and `expected` among them.
function checkControls(list, expected, what) {
    const ids = list.map(control => control.id);
    for (const id of expected)
        assert.ok(ids.includes(id), `no ${id} among the controls ${what}: ${JSON.stringify(list)}`);
    for (const control of list) {
        assert.ok(control.width >= 44 && control.height >= 44, `${what}: ${JSON.stringify(control)} is smaller than 44 x 44`);
        const words = control.visible.replace(/[^\p{L}\p{N} ]/gu, '').trim();
        assert.ok(control.name !== null, `${what}: ${JSON.stringify(control)} has no accessible name`);
        assert.ok(control.name.toLowerCase().includes(words.toLowerCase()),
                  `${what}: the name ${JSON.stringify(control.name)} does not hold the visible ${JSON.stringify(control.visible)}`);
    }
}

const frameTests = {
    async EscapeHandsTheKeyboardToThePage() {
        await withBrowser(async site => {
            const game = await openGame(site);
            await firstFrames(game);
            // The page says how, beside the game and in the canvas's label.
            const keys = game.page.locator('#keys');
            assert.equal(await keys.isVisible(), true);
            assert.match(await keys.innerText(), /Esc hands the keyboard to the page \(then Tab moves on\); a click or a key on\s+the game gives it back/);
            assert.match(await game.page.locator('#canvas').getAttribute('aria-label'),
                         /Escape hands the keyboard to the page, where Tab moves on, and a click or a key here gives it back/);
            // Escape: the game says the keyboard is the page's, Tab and Shift+Tab move
            // through the page's controls and back to the game, and the game hears none of it.
            await game.page.keyboard.press('Escape');
            await game.page.getByText('Press a key or click to play').waitFor({ state: 'visible', timeout: patienceMs });
            await savePage(game, 'keyboard-with-the-page');
            const walk = [['Tab', 'home'], ['Tab', 'close'], ['Shift+Tab', 'home'], ['Shift+Tab', 'canvas']];
            for (const [key, id] of walk) {
                await game.page.keyboard.press(key);
                assert.equal(await focusedId(game), id, `the focus after ${key}`);
            }
            // A key on the canvas gives the keyboard back, and the game has it: Right moves
            // the selection, Tab is the game's again.
            await game.page.getByText('Press a key or click to play').waitFor({ state: 'visible', timeout: patienceMs });
            assert.equal(await game.page.getByRole('option', { selected: true }).innerText(), 'Slash');
            await game.keys(['Right']);
            await selected(game, 'CrossSlash');
            await game.page.getByText('Press a key or click to play').waitFor({ state: 'hidden', timeout: patienceMs });
            await game.page.keyboard.press('Tab');
            assert.equal(await focusedId(game), 'canvas');
            assert.deepEqual(game.lines, [], 'the page\'s keys played a turn');
            // So does a click on the canvas (beside the menu's text).
            await game.page.keyboard.press('Escape');
            await game.page.keyboard.press('Tab');
            assert.equal(await focusedId(game), 'home');
            const { canvas } = await pageParts(game);
            await game.page.mouse.click(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);
            await game.page.getByText('Click to play').waitFor({ state: 'hidden', timeout: patienceMs });
            await game.keys(['Left']);
            await selected(game, 'Slash');
            // By the keyboard alone: Close, then the new fight it offers, which plays.
            await game.page.keyboard.press('Escape');
            await game.page.keyboard.press('Tab');
            await game.page.keyboard.press('Tab');
            assert.equal(await focusedId(game), 'close');
            await game.page.keyboard.press('Enter');
            assert.deepEqual(await game.waitForExit(), { attribute: '0', global: 0 });
            assert.equal(await focusedId(game), 'again');
            assert.equal(await game.page.locator('#again').innerText(), 'New fight');
            await game.page.keyboard.press('Enter');
            // (The page is replaced meanwhile: a look at the old one may fail.)
            await game.waitFor(async () => (await game.exitStatus().catch(() => undefined)) === null, patienceMs, 'a new game');
            await firstFrames(game);
            await game.keys(['Return']);
            await game.waitForLines(2, patienceMs);
            assert.deepEqual(game.pageErrors, []);
        });
    },

    async FightEndsWithItsMessageAndANewFight() {
        await withBrowser(async site => {
            const game = await openGame(site, 'A', { initScript: recordLiveRegion });
            await firstFrames(game);
            const outcome = game.page.locator('#outcome');
            const newFight = game.page.getByRole('link', { name: 'New fight', exact: true });
            assert.equal(await outcome.isVisible(), false);
            assert.equal(await newFight.isVisible(), false);
            const ending = await playToTheEnd(game, () => game.page.keyboard.press('Enter'));
            // The page says it in its own text, beside the new fight it offers.
            await outcome.waitFor({ state: 'visible', timeout: patienceMs });
            assert.equal(await outcome.innerText(), ending);
            assert.equal(await newFight.isVisible(), true);
            await savePage(game, 'fight-over-page');
            const tree = await accessibilityTree(game);
            saveText('accessibility-fight-over', tree.text);
            console.log(tree.text);
            // The game keeps its own ways: confirming plays on and says an end message again,
            // which the live region says again, even in the same words.
            const again = await sayTurn(game, () => game.page.keyboard.press('Enter'));
            assert.ok(endMessages.includes(again), again);
            const said = await liveSaid(game);
            assert.deepEqual(said.slice(-3), [ending, '', again], JSON.stringify(said));
            // When the banner has gone from the canvas (after its 500 frames), the live
            // region holds nothing, and the page still says how the fight ended.
            await game.waitFor(async () => (await liveSaid(game)).at(-1) === '', patienceMs, 'the banner gone');
            assert.equal(await outcome.innerText(), again);
            assert.equal(await newFight.isVisible(), true);
            assert.equal(await game.exitStatus(), null, 'the game ended with the fight');
            // A key reaches the new fight at once: Escape, then Enter.
            assert.equal(await focusedId(game), 'canvas');
            await game.page.keyboard.press('Escape');
            assert.equal(await focusedId(game), 'again');
            await game.page.keyboard.press('Enter');
            await outcome.waitFor({ state: 'hidden', timeout: patienceMs });
            await firstFrames(game);
            assert.equal(await newFight.isVisible(), false);
            assert.equal(await focusedId(game), 'canvas');
            assert.deepEqual(game.pageErrors, []);
        });
    },

    async ScreenReaderHearsTheSelectionAndEveryReport() {
        // Ultima's AP cost, the fourth field of its line in the spells' data.
        const ultima = fs.readFileSync(path.join(config.assets, 'moves', 'spell.txt'), 'utf8').split('\n')
            .map(line => line.trim().split(/\s+/)).find(fields => fields[0] === 'Ultima');
        const cost = Number(ultima[3]);
        await withBrowser(async site => {
            const game = await openGame(site, 'A', { initScript: recordLiveRegion });
            await firstFrames(game);
            // The selection as it moves: the focused game's active descendant is the selected
            // command, Ultima two rows down.
            await game.keys(['Down', 'Down']);
            await selected(game, 'Ultima');
            const tree = await accessibilityTree(game);
            saveText('accessibility-selection-moved', tree.text);
            console.log(tree.text);
            assert.equal(tree.focused?.role.value, 'application');
            const active = tree.pointed(tree.focused, 'activedescendant');
            assert.ok(active, 'the focused game has no active descendant');
            assert.equal(active.role.value, 'option');
            assert.equal(active.name.value, 'Ultima');
            assert.equal(tree.property(active, 'selected')?.value, true);
            // Every turn's report, the same words twice too: Ultima once, and then, with
            // less AP left than it costs, "Can't do that!" twice, each said.
            const ap = async () => Number((await game.page.getByRole('list', { name: 'Fighters' }).innerText())
                .match(/^Reru Vuvuzod -?\d+ HP \/ (\d+) AP$/m)[1]);
            assert.ok(await ap() >= cost);
            const first = await sayTurn(game, () => game.page.keyboard.press('Enter'));
            assert.ok(!/Can't do that/.test(first), first);
            await game.waitFor(async () => await ap() < cost, patienceMs, 'the AP spent');
            assert.equal(await sayTurn(game, () => game.page.keyboard.press('Enter')), "Can't do that!");
            assert.equal(await sayTurn(game, () => game.page.keyboard.press('Space')), "Can't do that!");
            const said = await liveSaid(game);
            assert.deepEqual(said.slice(-4), ['', "Can't do that!", '', "Can't do that!"], JSON.stringify(said));
            // Nothing of the game left to read once it has ended.
            await game.clickClose();
            assert.deepEqual(await game.waitForExit(), { attribute: '0', global: 0 });
            const after = await accessibilityTree(game);
            saveText('accessibility-closed', after.text);
            const canvasNode = after.nodes.find(node => node.role?.value === 'application');
            assert.equal(after.pointed(canvasNode, 'activedescendant'), null);
            for (const role of ['option', 'listitem'])
                assert.equal(after.nodes.filter(node => node.role?.value === role && !node.ignored).length, 0,
                             `${role} left after the end: ${after.text}`);
            assert.equal(await game.page.locator('[aria-live]').textContent(), '');
            assert.equal(await game.page.locator('#keys').isVisible(), false);
        });
    },

    async TapsOnTheMenuSelectAndPlayAndEveryControlFitsAFinger() {
        await withBrowser(async site => {
            const game = await openGame(site, 'A', {
                initScript: recordLiveRegion, contextOptions: { viewport: { width: 390, height: 844 }, hasTouch: true } });
            await waitForPanel(game, '390 x 844, touch');
            // The first touch shows the on-screen keys.
            await game.page.locator('#canvas').tap();
            await game.page.getByRole('button', { name: 'OK' }).waitFor({ state: 'visible', timeout: patienceMs });
            await game.settled();
            checkControls(await controls(game), ['home', 'close', 'confirm'], 'on a phone');
            // Taps on CrossSlash (the second column of the first row): the first selects it,
            // the second plays it.
            const frame = await game.nextFrame();
            const crossSlash = await commandPoint(game, frame, 140, 300, 0);
            await game.page.touchscreen.tap(crossSlash.x, crossSlash.y);
            await selected(game, 'CrossSlash');
            const moved = await game.waitForPicture(p => { const b = redBox(p); return b && b.left >= 140; }, patienceMs,
                                                    'CrossSlash red');
            assert.ok(redBox(moved).bottom <= menuRows[0] + 24, JSON.stringify(redBox(moved)));
            assert.deepEqual(game.lines, [], 'a tap on another command played a turn');
            const report = await sayTurn(game, () => game.page.touchscreen.tap(crossSlash.x, crossSlash.y));
            assert.match(report, /^(?:You miss the Orc|Attack: CrossSlash for \d+ damage)\./);
            assert.match(game.lines[0], /^Reru Vuvuzod THP: /);
            // Charge AP, the last command (second column, third row), then Slash, the
            // first: the selection follows the taps; beside the menu, a tap does nothing.
            const charge = await commandPoint(game, frame, 140, 300, 2);
            await game.page.touchscreen.tap(charge.x, charge.y);
            await selected(game, 'Charge AP');
            const slash = await commandPoint(game, frame, 0, 140, 0);
            await game.page.touchscreen.tap(slash.x, slash.y);
            await selected(game, 'Slash');
            const lines = game.lines.length;
            const canvas = await game.page.locator('#canvas').boundingBox();
            await game.page.touchscreen.tap(canvas.x + canvas.width * 0.8, slash.y);
            await game.settled();
            assert.equal(game.lines.length, lines);
            assert.equal(await game.page.getByRole('option', { selected: true }).innerText(), 'Slash');
            // The whole fight by taps on Slash; the new fight it ends with is a tap away.
            await playToTheEnd(game, () => game.page.touchscreen.tap(slash.x, slash.y));
            const newFight = game.page.getByRole('link', { name: 'New fight', exact: true });
            await newFight.waitFor({ state: 'visible', timeout: patienceMs });
            checkControls(await controls(game), ['home', 'again', 'close', 'confirm'], 'on a phone, the fight over');
            await savePage(game, 'fight-over-touch-page');
            await newFight.tap();
            await game.page.locator('#outcome').waitFor({ state: 'hidden', timeout: patienceMs });
            await waitForPanel(game, 'the new fight');
            assert.deepEqual(game.pageErrors, []);
        });
    },

    async EachPageNamesItsFightAndLinksBack() {
        await withBrowser(async ({ server, browser }) => {
            for (const [roster, name] of [['A', 'Reru Vuvuzod against the Orc'],
                                          ['B', 'KingArthur against the AncientDragon']]) {
                const game = await GamePage.open(browser, server.url(pages[roster]), { fixedTime });
                // Named before the program has loaded, and still once it has set its title.
                assert.equal(await game.page.title(), `${name} - Skarnfold`);
                assert.equal(await game.page.getByRole('heading', { level: 1 }).innerText(), name);
                await firstFrames(game);
                assert.equal(await game.page.title(), `${name} - Skarnfold`);
                assert.match(await game.page.locator('#canvas').getAttribute('aria-label'), new RegExp(`^Skarnfold, ${name}: `));
                // The keys shown beside the game.
                const keys = game.page.locator('#keys');
                assert.equal(await keys.isVisible(), true);
                assert.match(await keys.innerText(), /choose a command, Enter or Space plays it, F1 bursts particles\./);
                checkControls(await controls(game), ['home', 'close'], `the page of ${name}`);
                if (roster === 'B')
                    await savePage(game, 'roster-b-page');
                // The way back to the front page, which links this fight.
                await game.page.getByRole('link', { name: 'All fights', exact: true }).click();
                await game.page.waitForURL(server.url('index.html'), { timeout: patienceMs });
                assert.equal(await game.page.getByRole('link', { name, exact: true }).getAttribute('href'), pages[roster]);
                checkControls(await controls(game), ['Reru Vuvuzod against the Orc', 'KingArthur against the AncientDragon'],
                              'on the front page');
                await game.dispose();
            }
        });
    },
};

Object.assign(tests, newTests);
Object.assign(tests, frameTests);

// The canvas's box on the page, in CSS pixels, once it stands on whole ones.
async function canvasBox(game) {
    const where = await game.page.locator('#canvas').boundingBox();
    assert.ok(where && [where.x, where.y, where.width, where.height].every(Number.isInteger), JSON.stringify(where));
    return where;
}

// The page's pixels where the canvas is (at the page's device scale).
async function shownAt(game, clip) {
    return decodePng(await game.page.screenshot({ clip, animations: 'allow', timeout: 0 }), 'the canvas shown');
}

// The 800 x 600 frame shrunk to width x height as a box filter does: each pixel the mean of
// the frame's pixels under it, weighed by how much of each it covers.
function boxFiltered(frame, width, height) {
    const rgba = Buffer.alloc(width * height * 4);
    const sx = frame.width / width, sy = frame.height / height;
    for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x) {
            const sum = [0, 0, 0];
            let covered = 0;
            for (let v = Math.floor(y * sy); v < Math.min(frame.height, Math.ceil((y + 1) * sy)); ++v) {
                const wy = Math.min((y + 1) * sy, v + 1) - Math.max(y * sy, v);
                for (let u = Math.floor(x * sx); u < Math.min(frame.width, Math.ceil((x + 1) * sx)); ++u) {
                    const w = wy * (Math.min((x + 1) * sx, u + 1) - Math.max(x * sx, u));
                    const at = (v * frame.width + u) * 4;
                    for (let c = 0; c < 3; ++c)
                        sum[c] += frame.rgba[at + c] * w;
                    covered += w;
                }
            }
            for (let c = 0; c < 3; ++c)
                rgba[(y * width + x) * 4 + c] = Math.round(sum[c] / covered);
            rgba[(y * width + x) * 4 + 3] = 255;
        }
    return { width, height, rgba };
}

const brightness = ([r, g, b]) => Math.max(r, g, b);

// A server's reply for one file that sends its length and then its bytes only as far as
// the test lets it (let(bytes)), so that a download stands still where the test wants.
function heldReply(body) {
    let response = null, sent = 0, allowed = 0;
    const push = () => {
        if (response && allowed > sent) {
            response.write(body.subarray(sent, Math.min(allowed, body.length)));
            sent = Math.min(allowed, body.length);
            if (sent === body.length)
                response.end();
        }
    };
    return {
        serve(request, reply) {
            response = reply;
            reply.writeHead(200, { 'content-type': 'application/wasm', 'content-length': body.length, 'cache-control': 'no-store' });
            reply.flushHeaders();
            push();
        },
        let(bytes) {
            allowed = bytes;
            push();
        },
        get asked() { return response !== null; },
    };
}

// What Chromium says keeps the page from being installed (Page.getInstallabilityErrors).
async function installabilityErrors(game) {
    const session = await game.context.newCDPSession(game.page);
    try {
        const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
        return installabilityErrors.map(e => [e.errorId, ...e.errorArguments.map(a => `${a.name}=${a.value}`)].join(' '));
    } finally {
        await session.detach();
    }
}

// Until the site's service worker keeps every file named (a URL of the site each), as the
// page finds it in its caches.
async function waitUntilKept(game, urls) {
    await game.waitFor(() => game.page.evaluate(async wanted => {
        const names = await caches.keys();
        for (const url of wanted) {
            let found = false;
            for (const name of names)
                found ||= Boolean(await (await caches.open(name)).match(url));
            if (!found)
                return false;
        }
        return names.length === 1;
    }, urls), patienceMs, `the service worker keeping ${urls.join(', ')}`);
}

// The network gone: the context offline, the browser's HTTP cache off, and the server ended.
async function goOffline(game, server) {
    await game.context.setOffline(true);
    const session = await game.context.newCDPSession(game.page);
    await session.send('Network.enable');
    await session.send('Network.setCacheDisabled', { cacheDisabled: true });
    await server.stop();
    return session;
}

Object.assign(tests, {
    async SmallWindowTextKeepsItsStrokes() {
        // At 500 x 400 the canvas is shrunk below 1x: each pixel shown is the mean of the
        // game's pixels it covers (a box filter, computed here), so every row and column of
        // the text keeps some of its white; at 1600 x 1200 (a whole factor) each pixel of the
        // game is a sharp 2 x 2 block.
        await withBrowser(async site => {
            const game = await openGame(site, 'A', { contextOptions: { viewport: { width: 500, height: 400 } } });
            await waitForPanel(game, '500 x 400');
            await game.keys(['Return']);
            await game.waitForLines(4, patienceMs);
            await game.page.locator('[aria-live]').filter({ hasNotText: /^Vezevoze/ }).waitFor({ timeout: patienceMs });
            const frame = await game.settled();
            const box = await canvasBox(game);
            assert.ok(box.width < 800 && box.width >= 400, JSON.stringify(box));
            const shown = await shownAt(game, box);
            save(shown, 'small-500x400');
            save(frame, 'small-500x400-frame');
            await savePage(game, 'small-500x400-page');
            const expected = boxFiltered(frame, shown.width, shown.height);
            const all = compareRows(shown, expected, 0, shown.height, 3);
            console.log(`500 x 400: the canvas ${shown.width} x ${shown.height}, ${all.differ} pixels off the box ` +
                        `filter's, ${all.farOff} by more than 3`);
            // Every row and every column of the frame's text with white in it keeps some of it
            // on the screen (nearest-neighbour shrinking drops whole ones), and the pixels a
            // stroke shares with the black beside it are grey.
            const sy = shown.height / 600, sx = shown.width / 800;
            let rowsLost = 0, columnsLost = 0, rows = 0, columns = 0;
            for (const [top, bottom] of textBands) {
                for (let y = top; y < bottom; ++y) {
                    if (count(frame, 0, y, 800, y + 1, isWhite) === 0)
                        continue;
                    ++rows;
                    const from = Math.floor(y * sy), to = Math.ceil((y + 1) * sy);
                    if (count(shown, 0, from, shown.width, to, p => brightness(p) >= 64) === 0)
                        ++rowsLost;
                }
                for (let x = 0; x < 800; ++x) {
                    if (count(frame, x, top, x + 1, bottom, isWhite) === 0)
                        continue;
                    ++columns;
                    const from = Math.floor(x * sx), to = Math.ceil((x + 1) * sx);
                    if (count(shown, from, Math.floor(top * sy), to, Math.ceil(bottom * sy), p => brightness(p) >= 64) === 0)
                        ++columnsLost;
                }
            }
            console.log(`text rows ${rows}, lost ${rowsLost}; text columns ${columns}, lost ${columnsLost}`);
            assert.ok(rows > 40 && columns > 300, `${rows} rows, ${columns} columns of text`);
            assert.equal(rowsLost, 0);
            assert.equal(columnsLost, 0);
            assert.equal(all.farOff, 0, `the first pixel off: ${JSON.stringify(all.first)}`);
            const grey = count(shown, 0, 0, shown.width, shown.height, p => brightness(p) > 40 && brightness(p) < 200 &&
                                                                              Math.max(...p) - Math.min(...p) < 8);
            assert.ok(grey > 500, `only ${grey} grey pixels`);

            await game.page.setViewportSize({ width: 1700, height: 1300 });
            await game.waitFor(async () => (await canvasBox(game)).width === 1600, patienceMs, 'the canvas at 1600 x 1200');
            const twice = await game.settled();
            const sharp = await shownAt(game, await canvasBox(game));
            let blurred = 0;
            for (let y = 0; y < 1200; ++y)
                for (let x = 0; x < 1600; ++x) {
                    const p = pixel(sharp, x, y), q = pixel(twice, x >> 1, y >> 1);
                    if (p[0] !== q[0] || p[1] !== q[1] || p[2] !== q[2])
                        ++blurred;
                }
            assert.equal(blurred, 0, `${blurred} pixels at 2x are not the game's pixel of their block`);
            assert.deepEqual(game.pageErrors, []);
            // A page at 1x whose game is idle (its frames the same, kept and not drawn again)
            // shrunk to 500 x 400: the shrunk picture is the game's, not an empty one.
            const idle = await openGame(site);
            await firstFrames(idle);
            const still = await idle.settled();
            await idle.page.setViewportSize({ width: 500, height: 400 });
            await idle.waitFor(async () => (await canvasBox(idle)).width === box.width, patienceMs, 'the canvas shrunk');
            const wanted = boxFiltered(still, box.width, box.height);
            let shrunk;
            await idle.waitFor(async () => {
                shrunk = compareRows(await shownAt(idle, await canvasBox(idle)), wanted, 0, box.height, 3);
                return shrunk.farOff === 0;
            }, patienceMs, 'the idle game shown shrunk').catch(error => {
                throw new Error(`${error.message}: ${shrunk.farOff} pixels off, the first ${JSON.stringify(shrunk.first)}`);
            });
            assert.deepEqual(idle.pageErrors, []);
        });
    },

    async PhoneUprightOffersALargerGame() {
        await withBrowser(async site => {
            const game = await openGame(site, 'A', { contextOptions: {
                viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
            await waitForPanel(game, '390 x 844 upright');
            const offer = game.page.getByText('Turn the phone on its side for a larger game.');
            await offer.waitFor({ state: 'visible', timeout: patienceMs });
            const fullScreen = game.page.getByRole('button', { name: 'Play in full screen' });
            assert.equal(await fullScreen.isVisible(), true);
            const button = await fullScreen.boundingBox();
            assert.ok(button.width >= 44 && button.height >= 44, JSON.stringify(button));
            const upright = await canvasBox(game);
            for (const [name, part] of Object.entries({ ...(await pageParts(game)), button }))
                assert.ok(inside(part, 390, 844), `${name} not inside the window: ${JSON.stringify(part)}`);
            await savePage(game, 'phone-upright');
            // Full screen, asked for by a tap (the orientation is locked where the browser lets it).
            await fullScreen.tap();
            await game.waitFor(() => game.page.evaluate(() => document.fullscreenElement !== null), patienceMs, 'the full screen');
            await game.page.evaluate(() => document.exitFullscreen());
            await game.waitFor(() => game.page.evaluate(() => document.fullscreenElement === null), patienceMs, 'the full screen left');
            // On its side: no offer, and the game larger.
            await game.page.setViewportSize({ width: 844, height: 390 });
            await offer.waitFor({ state: 'hidden', timeout: patienceMs });
            await waitForPanel(game, '844 x 390 on its side');
            const onItsSide = await canvasBox(game);
            await savePage(game, 'phone-on-its-side');
            assert.ok(onItsSide.width > upright.width * 1.15, `${JSON.stringify(onItsSide)} against ${JSON.stringify(upright)}`);
            assert.ok(inside(onItsSide, 844, 390), JSON.stringify(onItsSide));
            assert.deepEqual(game.pageErrors, []);
        });
    },

    async LoadingCountsBytesAndSaysWhatIsSlow() {
        // battle.wasm from a server that sends it only as far as the test lets it; the page's
        // clock driven here. The page counts the bytes as they come, and says it is late only
        // once nothing has come for 30 s, naming what is slow.
        const wasm = fs.readFileSync(path.join(config.site, 'battle.wasm'));
        const script = fs.statSync(path.join(config.site, 'battle.js')).size;
        const held = heldReply(wasm);
        const server = await new SiteServer(config.site, { '/battle.wasm': held }).start();
        const browser = await sharedBrowser();
        try {
            const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
            const page = await context.newPage();
            // The page's clock stands still but for the runs below (see above).
            await page.clock.install({ time: fixedTime });
            await page.clock.pauseAt(fixedTime + 1000);
            await page.goto(server.url('battle.html'));
            const status = page.locator('#status');
            const kb = bytes => `${Math.round(bytes / 1024)} KB`;
            const says = async (words, what) => {
                if (!await waitUntil(async () => (await status.innerText()).includes(words)))
                    throw new Error(`${what}: the page says ${JSON.stringify(await status.innerText())}, not "${words}"`);
            };
            held.let(100000);
            await says(`Loading the game: ${kb(script + 100000)} of ${kb(script + wasm.length)}.`, 'the first bytes');
            await page.clock.runFor(29000);
            assert.match(await status.innerText(), /^Loading the game/);
            await page.clock.runFor(2000);
            const late = await status.innerText();
            console.log(`nothing for 31 s: ${JSON.stringify(late)}`);
            assert.equal(late, `Nothing has arrived for 30 s: battle.wasm has ${kb(100000)} of ${kb(wasm.length)}. ` +
                               'The server or the connection is slow: wait, or reload the page to try again.');
            // More arrives: the count again, and 29 s later still no word of lateness.
            held.let(250000);
            await says(`Loading the game: ${kb(script + 250000)} of ${kb(script + wasm.length)}.`, 'more bytes');
            await page.clock.runFor(29000);
            assert.match(await status.innerText(), /^Loading the game/);
            // The rest: the game starts, and the words go.
            held.let(wasm.length);
            if (!await waitUntil(async () => (await status.innerText()) === ''))
                throw new Error(`the game did not start: ${JSON.stringify(await status.innerText())}`);
            await page.clock.runFor(40000);
            assert.equal(await status.innerText(), '');
            assert.equal(await page.evaluate(() => document.documentElement.dataset.exitStatus), undefined);
            await context.close();
        } finally {
            await browser.close();
            await server.stop();
        }
    },

    async WithoutWebGlThePageSaysWhatHelps() {
        // A browser whose WebGL is off gives the page no WebGL context.
        const noWebGl = () => {
            const getContext = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
                return /webgl/.test(String(kind)) ? null : getContext.call(this, kind, ...rest);
            };
        };
        await withBrowser(async site => {
            const game = await openGame(site, 'A', { initScript: noWebGl });
            const dialog = await game.waitForDialog();
            console.log(`the page's ${dialog.type}: ${JSON.stringify(dialog.message)}`);
            const status = await game.waitForExit();
            assert.notEqual(status.attribute, '0');
            for (const words of ['hardware acceleration', 'another browser', 'WebGL'])
                assert.ok(dialog.message.includes(words), `the box does not say "${words}": ${JSON.stringify(dialog.message)}`);
            const said = (await game.page.locator('#status').innerText()).replace(/\s+/g, ' ');
            console.log(`the page: ${JSON.stringify(said)}`);
            for (const words of ['hardware acceleration', 'another browser'])
                assert.ok(said.includes(words), `the page does not say "${words}": ${JSON.stringify(said)}`);
            assert.doesNotMatch(said, /exit status/);
            assert.equal(await game.page.getByRole('link', { name: 'New fight' }).isVisible(), false);
            await savePage(game, 'no-webgl-page');
        });
    },

    async InstallsAndPlaysOfflineOnceVisited() {
        const server = await new SiteServer(config.site).start();
        // Installing asks for a browser profile of a player's: the shared browser's contexts
        // are incognito ones, where nothing installs, so this asks a Chromium with a
        // profile of its own, ended here.
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'battle-web-profile-'));
        const installing = await chromium.launchPersistentContext(profile, { ...browserOptions(), viewport: { width: 1000, height: 760 } });
        const browser = await sharedBrowser();
        try {
            for (const file of ['index.html', 'battle.html']) {
                const page = installing.pages()[0] ?? await installing.newPage();
                await page.goto(server.url(file), { timeout: 120000 });
                await page.evaluate(() => navigator.serviceWorker.ready);
                const errors = await installabilityErrors({ context: installing, page });
                console.log(`installability errors of ${file}: ${JSON.stringify(errors)}`);
                assert.deepEqual(errors, []);
            }
        } finally {
            await installing.close();
            fs.rmSync(profile, { recursive: true, force: true });
        }
        try {
            const game = await GamePage.open(browser, server.url('battle.html'), { fixedTime });
            await firstFrames(game);
            await waitUntilKept(game, ['battle.html', 'battle.js', 'battle.wasm', 'index.html'].map(f => server.url(f)));
            await goOffline(game, server);
            // With no network and no HTTP cache, the fight plays again, and the front page is there.
            await game.page.reload({ timeout: 120000 });
            await firstFrames(game);
            await game.keys(['Return']);
            const lines = await game.waitForLines(4, patienceMs);
            assert.match(lines[0], /^Reru Vuvuzod THP: /);
            await savePage(game, 'offline-page');
            await game.page.goto(server.url('index.html'), { timeout: 120000 });
            assert.equal(await game.page.getByRole('link', { name: 'Reru Vuvuzod against the Orc' }).isVisible(), true);
            assert.deepEqual(game.pageErrors, []);
            await game.dispose();
        } finally {
            await browser.close();
            await server.stop().catch(() => {});
        }
    },

    async NewBuildReplacesWhatTheWorkerKept() {
        // The site copied, played once, then replaced by "a new build": a page that differs
        // and a worker whose cache has another name, as each build's has.
        const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'battle-web-update-'));
        try {
            fs.cpSync(config.site, dir, { recursive: true });
            const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
            const [, first] = /'(skarnfold-[0-9a-f]{16})'/.exec(worker);
            const server = await new SiteServer(dir).start();
            const browser = await sharedBrowser();
            try {
                const game = await GamePage.open(browser, server.url('battle.html'), { fixedTime });
                await firstFrames(game);
                await waitUntilKept(game, ['battle.html', 'battle.wasm'].map(f => server.url(f)));
                assert.deepEqual(await game.page.evaluate(() => caches.keys()), [first]);
                const second = 'skarnfold-0123456789abcdef';
                fs.writeFileSync(path.join(dir, 'sw.js'), worker.replace(first, second));
                const page = fs.readFileSync(path.join(dir, 'battle.html'), 'utf8');
                fs.writeFileSync(path.join(dir, 'battle.html'), page.replace('<head>', '<head>\n<meta name="build" content="second">'));
                // Online, the new page at once, and the new build's worker installed.
                await game.page.reload({ timeout: 120000 });
                assert.equal(await game.page.locator('meta[name=build]').count(), 1, 'the page played is the old build\'s');
                await game.waitFor(() => game.page.evaluate(async name => (await caches.keys()).includes(name), second),
                                   patienceMs, 'the new build\'s worker installed');
                // Once the old build's pages are gone, only the new build's cache, with the new page.
                await game.page.close();
                const next = await GamePage.openIn(game.context, server.url('battle.html'), { fixedTime });
                await next.waitFor(() => next.page.evaluate(async name => {
                    const names = await caches.keys();
                    const kept = names.length === 1 && names[0] === name && await (await caches.open(name)).match('battle.html');
                    return Boolean(kept) && (await kept.text()).includes('name="build"');
                }, second), patienceMs, 'the new build\'s worker keeping the new page, and nothing of the old build');
                await firstFrames(next);
                await goOffline(next, server);
                await next.page.reload({ timeout: 120000 });
                assert.equal(await next.page.locator('meta[name=build]').count(), 1, 'offline, the old build\'s page');
                await firstFrames(next);
                await next.keys(['Return']);
                await next.waitForLines(4, patienceMs);
                assert.deepEqual(next.pageErrors, []);
                await next.dispose();
            } finally {
                await browser.close();
                await server.stop().catch(() => {});
            }
        } finally {
            fs.rmSync(dir, { recursive: true, force: true });
        }
    },
});

if (!(testName in tests)) {
    console.error(`web-tests: no test '${testName}'; the tests are: ${Object.keys(tests).join(' ')}`);
    process.exit(2);
}
const started = Date.now();
try {
    await tests[testName]();
    console.log(`${testName} passed (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    process.exit(0);
} catch (error) {
    console.error(`${testName} FAILED: ${error.stack ?? error}`);
    process.exit(1);
}
