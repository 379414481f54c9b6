// The one Chromium the browser tests of a run share, each test in browser contexts of its
// own (browser.mjs connects to it):
//   node browser-server.mjs start STATE   starts it, writes STATE once it listens, returns
//   node browser-server.mjs stop STATE    ends it and everything it started
// CTest runs them as the fixture of the web tests (web.BrowserStart, web.BrowserStop). The
// server also ends by itself, within a second, once the program that started it (CTest)
// has gone, so an interrupted run leaves no browser behind. STATE holds the address the
// tests connect to (on 127.0.0.1) and the server's and the browser's process ids.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { browserOptions } from './browser.mjs';
import { patienceMs, sleep, waitUntil } from './waiting.mjs';

const [command, statePath, watchedText] = process.argv.slice(2);

function fail(message) {
    console.error(`browser-server: ${message}`);
    process.exit(1);
}

const alive = pid => {
    try {
        process.kill(pid, 0);
        return true;
    } catch (error) {
        return error.code === 'EPERM';
    }
};

// Whether pid is a server of ours (and not a process that got its number since).
const isServer = pid => {
    try {
        return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').includes(fileURLToPath(import.meta.url));
    } catch {
        return false;
    }
};

const readState = () => {
    try {
        return JSON.parse(fs.readFileSync(statePath, 'utf8'));
    } catch (error) {
        if (error.code === 'ENOENT')
            return null;
        fail(`${statePath}: ${error.message}`);
    }
};

async function start() {
    const old = readState();
    if (old && alive(old.pid) && isServer(old.pid))
        fail(`a browser of another run is still serving this tree (process ${old.pid}, ${statePath})`);
    fs.rmSync(statePath, { force: true });
    const logPath = `${statePath}.log`;
    const log = fs.openSync(logPath, 'w');
    // A session of its own, so that it outlives this process; it watches CTest, our parent.
    const server = spawn(process.execPath, [fileURLToPath(import.meta.url), 'serve', statePath, String(process.ppid)],
                         { detached: true, stdio: ['ignore', log, log] });
    fs.closeSync(log);
    let ended = null;
    server.on('exit', (code, signal) => { ended = signal ?? `status ${code}`; });
    const ready = await waitUntil(() => ended !== null || fs.existsSync(statePath), patienceMs, 50);
    if (!ready || ended !== null) {
        if (ended === null)
            server.kill('SIGKILL');
        fail(`${ready ? `the server ended (${ended})` : `no browser listening within ${patienceMs / 1000} s`}: ` +
             fs.readFileSync(logPath, 'utf8').trim());
    }
    server.unref();
    const state = readState();
    console.log(`the shared browser (process ${state.browserPid}) at ${state.endpoint}, served by process ${state.pid}`);
}

async function serve() {
    const watched = Number(watchedText);
    // Headless Chromium uses no display; none of the machine's reaches it.
    const env = { ...process.env };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    // Composited in software: the page's frames then wait for their WebGL drawing, as a
    // desktop's swap holds a program that draws faster than its GPU. With the GPU's
    // compositing, the page asks SwiftShader for a burst's frames far faster than it draws
    // them, and a screenshot, or another test's page in the same browser, waits for every
    // frame queued meanwhile. With the page's clock fixed, what is drawn does not depend
    // on it.
    const options = browserOptions();
    options.args.push('--disable-gpu-compositing');
    const server = await chromium.launchServer({
        ...options, env, host: '127.0.0.1', port: 0, timeout: patienceMs,
        handleSIGTERM: false, handleSIGINT: false, handleSIGHUP: false,
    });
    let closing = false;
    const close = async why => {
        if (closing)
            return;
        closing = true;
        console.error(`browser-server: closing (${why})`);
        const done = server.close().then(() => true);
        if (!await Promise.race([done, sleep(30000).then(() => false)])) {
            console.error('browser-server: the browser did not close within 30 s; killed');
            await server.kill();
        }
        process.exit(0);
    };
    for (const signal of ['SIGTERM', 'SIGINT', 'SIGHUP'])
        process.on(signal, () => close(signal));
    server.process().on('exit', (code, signal) => {
        if (!closing) {
            console.error(`browser-server: the browser ended by itself (${signal ?? `status ${code}`})`);
            process.exit(1);
        }
    });
    setInterval(() => { if (!alive(watched)) close(`process ${watched}, which started it, has ended`); }, 1000);
    const state = { endpoint: server.wsEndpoint(), pid: process.pid, browserPid: server.process().pid };
    fs.writeFileSync(`${statePath}.new`, JSON.stringify(state));
    fs.renameSync(`${statePath}.new`, statePath);
}

async function stop() {
    const state = readState();
    if (!state) {
        console.log(`no shared browser to end (${statePath} not written)`);
        return;
    }
    fs.rmSync(statePath, { force: true });
    const running = alive(state.pid) && isServer(state.pid);
    let gracefully = false;
    if (running) {
        process.kill(state.pid, 'SIGTERM');
        gracefully = await waitUntil(() => !alive(state.pid), 45000, 50);
        if (!gracefully) {
            console.error(`browser-server: process ${state.pid} still there 45 s after the request to end; killed`);
            process.kill(state.pid, 'SIGKILL');
        }
    }
    // Otherwise whatever is left of the browser goes: it runs in a process group of its own.
    if (!gracefully && alive(state.browserPid)) {
        try {
            process.kill(-state.browserPid, 'SIGKILL');
        } catch {
            // gone meanwhile
        }
    }
    if (!running)
        fail(`the shared browser had ended before the end of the run: ${fs.readFileSync(`${statePath}.log`, 'utf8').trim()}`);
    console.log(`the shared browser ended (process ${state.browserPid})`);
}

const commands = { start, serve, stop };
if (!(command in commands) || !statePath)
    fail('usage: browser-server.mjs start|stop STATE');
await commands[command]();
