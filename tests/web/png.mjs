// Reads and writes the PNG pictures the browser tests compare and keep, through pngjs (pinned
// in package-lock.json). A picture is { width, height, rgba }: 8 bits a channel, RGBA, the
// top row first, whatever kind of PNG it was read from.
import pngjs from 'pngjs';

const { PNG } = pngjs;

export function decodePng(bytes, name = 'picture') {
    let png;
    try {
        png = PNG.sync.read(bytes);
    } catch (error) {
        throw new Error(`${name}: not a PNG picture that can be read (${error.message})`);
    }
    return { width: png.width, height: png.height, rgba: png.data };
}

export function encodePng({ width, height, rgba }) {
    return PNG.sync.write({ width, height, data: rgba }, { colorType: 6 });
}
