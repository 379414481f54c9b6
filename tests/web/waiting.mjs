// How the browser tests wait for the world outside them (a browser, a page, a picture, a
// process's exit): ask until a deadline, never sleep for a guessed time and hope. The
// bound of every wait is the C++ tests' patience, read from their kit's header, so that
// the two sides cannot come to differ.
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';

const header = fileURLToPath(new URL('../support/Waiting.h', import.meta.url));
const setting = /constexpr int patienceMs = (\d+);/.exec(fs.readFileSync(header, 'utf8'));
if (!setting)
    throw new Error(`${header}: no "constexpr int patienceMs = N;" to take the tests' patience from`);

// A loaded machine is slow, never this slow: no result depends on it, it only ends a hang.
export const patienceMs = Number(setting[1]);

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// Asks done() (which may return a promise) every `everyMs` until it holds, or until
// `timeoutMs` have passed since the call; whether it held. done() is asked once more after
// the last pause, so a wait that runs out has looked at the end of its time too.
export async function waitUntil(done, timeoutMs = patienceMs, everyMs = 20) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
        if (await done())
            return true;
        if (Date.now() > deadline)
            return false;
        await sleep(everyMs);
    }
}
