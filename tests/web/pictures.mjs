// What the tests look for in a picture of the game ({ width, height, rgba }, top row first):
// the screen rows of its text and the colours it draws them in.

// Rows from the top of the 800 x 600 frame, as in the Linux end-to-end checks.
export const panelRows = [15, 57];   // the two status rows, overlay y 565 and 550
export const bannerRows = [184, 207]; // the banner, baseline at overlay y 400
export const menuRows = [482, 537];  // the three menu rows, baselines at overlay y 100, 85 and 70
export const textBands = [panelRows, bannerRows, menuRows];

export const isRed = ([r, g, b]) => r > 160 && g < 60 && b < 60;
export const isWhite = ([r, g, b]) => r > 160 && g > 160 && b > 160;
export const isWarm = ([r, , b]) => r > 120 && b < r;

export function pixel(picture, x, y) {
    const at = (y * picture.width + x) * 4;
    return [picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]];
}

export function count(picture, x0, y0, x1, y1, test) {
    let n = 0;
    for (let y = y0; y < y1; ++y)
        for (let x = x0; x < x1; ++x)
            if (test(pixel(picture, x, y)))
                ++n;
    return n;
}

// The smallest box around the pixels that pass, or null: { left, top, right, bottom } (exclusive).
export function box(picture, x0, y0, x1, y1, test) {
    let found = null;
    for (let y = y0; y < y1; ++y)
        for (let x = x0; x < x1; ++x)
            if (test(pixel(picture, x, y))) {
                found ??= { left: x, top: y, right: x + 1, bottom: y + 1 };
                found.left = Math.min(found.left, x);
                found.right = Math.max(found.right, x + 1);
                found.top = Math.min(found.top, y);
                found.bottom = Math.max(found.bottom, y + 1);
            }
    return found;
}

export function samePicture(a, b) {
    return a.width === b.width && a.height === b.height && a.rgba.equals(b.rgba);
}

// Two pictures of the same size compared in the rows [top, bottom): how many pixels differ
// at all, how many by more than `far` in some channel, and the mean difference per channel.
export function compareRows(a, b, top, bottom, far) {
    let differ = 0, farOff = 0, sum = 0, first = null;
    for (let y = top; y < bottom; ++y)
        for (let x = 0; x < a.width; ++x) {
            const p = pixel(a, x, y), q = pixel(b, x, y);
            const d = Math.max(Math.abs(p[0] - q[0]), Math.abs(p[1] - q[1]), Math.abs(p[2] - q[2]));
            sum += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
            if (d > 0) {
                ++differ;
                first ??= { x, y, browser: p, linux: q };
            }
            if (d > far)
                ++farOff;
        }
    const pixels = (bottom - top) * a.width;
    return { pixels, differ, farOff, mean: sum / (3 * pixels), first };
}
