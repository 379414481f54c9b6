// The Linux build played as the browser build is in these tests: started from the data
// folder with the stopped-clock tool preloaded (the calendar at the given second, the
// effects' clock standing still), keys typed with xdotool, the window grabbed with
// ImageMagick's import, and closed with Alt+F4. Needs an X display (tests/with-xvfb).
import { spawn, execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { patienceMs, sleep, waitUntil } from './waiting.mjs';

const run = promisify(execFile);

export class NativeGame {
    // binary: the game; assets: its data folder; stoppedClock: the preloaded tool;
    // seconds: the calendar second it reads.
    constructor({ binary, assets, stoppedClock, seconds }) {
        this.dir = fs.mkdtempSync(path.join(os.tmpdir(), 'battle-native-'));
        this.outPath = path.join(this.dir, 'out');
        const out = fs.openSync(this.outPath, 'w'), err = fs.openSync(path.join(this.dir, 'err'), 'w');
        this.child = spawn(binary, [], {
            cwd: assets,
            stdio: ['ignore', out, err],
            // ld.so splits LD_PRELOAD at spaces: the tool goes by its name, found in its folder.
            env: {
                ...process.env,
                LD_LIBRARY_PATH: [path.dirname(stoppedClock), process.env.LD_LIBRARY_PATH].filter(Boolean).join(':'),
                LD_PRELOAD: path.basename(stoppedClock),
                BATTLE_STOPPED_CLOCK: String(seconds),
            },
        });
        fs.closeSync(out);
        fs.closeSync(err);
        this.status = null;
        this.exited = new Promise(resolve => this.child.on('exit', (code, signal) => {
            this.status = code ?? 128;
            resolve(this.status);
        }));
    }

    lines() {
        const text = fs.readFileSync(this.outPath, 'utf8');
        return text === '' ? [] : text.replace(/\n$/, '').split('\n');
    }
    errors() { return fs.readFileSync(path.join(this.dir, 'err'), 'utf8'); }

    async waitForWindow(timeoutMs = patienceMs) {
        const { stdout } = await run('xdotool', ['search', '--sync', '--onlyvisible', '--pid', String(this.child.pid),
                                                 '--name', '^Skarnfold$'], { timeout: timeoutMs });
        this.window = stdout.trim().split('\n')[0];
        if (!this.window)
            throw new Error(`no game window: ${this.errors()}`);
        return this.window;
    }

    // xdotool key names, typed in order into the game's window.
    async keys(names) {
        if (names.length)
            await run('xdotool', ['windowfocus', '--sync', this.window, 'key', '--delay', '30', ...names]);
    }

    // The window's 800 x 600 client area as { width, height, rgba }.
    async grab() {
        const { stdout } = await run('import', ['-window', this.window, '-depth', '8', 'rgb:-'],
                                     { encoding: 'buffer', maxBuffer: 16 << 20 });
        const width = 800, height = stdout.length / 3 / width;
        const rgba = Buffer.alloc(width * height * 4);
        for (let p = 0; p < width * height; ++p) {
            stdout.copy(rgba, p * 4, p * 3, p * 3 + 3);
            rgba[p * 4 + 3] = 255;
        }
        return { width, height, rgba };
    }

    async waitForLines(count, timeoutMs = patienceMs) {
        await waitUntil(() => this.lines().length >= count, timeoutMs);
        return this.lines();
    }

    // Ends the game as a player does (Alt+F4 reaches the default window procedure, which
    // asks the game to close) and waits for its exit status; kills it when it stays.
    async close(timeoutMs = patienceMs) {
        if (this.status === null && this.window)
            await run('xdotool', ['windowfocus', '--sync', this.window, 'key', 'alt+F4']).catch(() => {});
        const status = await Promise.race([this.exited, sleep(timeoutMs).then(() => null)]);
        this.kill();
        return status;
    }

    kill() {
        if (this.status === null)
            this.child.kill('SIGKILL');
    }

    async dispose() {
        this.kill();
        await this.exited;
        fs.rmSync(this.dir, { recursive: true, force: true });
    }
}
