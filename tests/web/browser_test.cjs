// The browser build in headless Chromium, kept short: the page loads with
// its loading bar into the tutorial (a first start), level 1 loads and the
// autopilot drives the forklift a few metres, its picture is not blank, two
// fingers hold two on-screen controls at once, and after a reload the save
// is the same and the game boots to its drawn menu. Nothing the page says
// on its console may be an error.
//
// The game's own frame loop is stopped while a test steps it ("frames N"
// at the fixed frame time), so what is checked does not depend on the
// machine's speed; only the reported figures (time to start, to the menu,
// frame rate) do. Every wait has its limit, and the whole run has one.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const http = require("node:http");
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { chromium } = require("playwright-core");

const WEB = process.env.FORKLIFT_WEB_DIR;
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };

// The build folder over HTTP on a free local port.
function serve() {
    const server = http.createServer((req, res) => {
        const name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
        const file = path.join(WEB, name === "/" ? "index.html" : name);
        if (!file.startsWith(WEB) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
            res.writeHead(404);
            res.end();
            return;
        }
        res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
        fs.createReadStream(file).pipe(res);
    });
    return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Answers of the game's automation interface; a failed command fails the test.
async function command(page, line) {
    const answer = await page.evaluate((l) => window.forklift.command(l), line);
    assert.ok(answer.ok, `"${line}" failed: ${answer.error}`);
    return answer.value;
}

// Seconds any single wait of the page may take, and the whole run.
const WAIT_MS = 60000;
const RUN_MINUTES = Number(process.env.FORKLIFT_WEB_TEST_MINUTES || 8);

// Until the game runs its frames (the page's script and data loaded).
async function gameStarted(page) {
    await page.waitForFunction(() => window.forklift, null, { timeout: WAIT_MS });
    let timer = null;
    try {
        await Promise.race([
            page.evaluate(() => window.forklift.started),
            new Promise((_, reject) => {
                timer = setTimeout(() => reject(new Error(`the game did not start within ${WAIT_MS / 1000} s`)), WAIT_MS);
            }),
        ]);
    } finally {
        clearTimeout(timer);
    }
}

// The forklift the level drives: the active one of its variants.
async function forkliftBody(page) {
    const tree = await command(page, "tree Forklift");
    const found = [];
    (function walk(node, path, active) {
        const here = path ? `${path}/${node.name}` : node.name;
        active = active && node.active;
        if (active && (node.components || []).includes("Forklift_Controller")) found.push(here);
        (node.children || []).forEach((child) => walk(child, here, active));
    })(tree, "", true);
    assert.equal(found.length, 1, `one forklift drives the level: ${JSON.stringify(found)}`);
    return found[0];
}

// Frames in steps until the condition on the game holds, at most `limit`.
async function stepUntil(page, condition, limit, step = 30) {
    for (let done = 0; done < limit; done += step) {
        if (await condition()) return true;
        await command(page, `frames ${step}`);
    }
    return condition();
}

// How much a PNG picture varies: its distinct colours and the share of its
// pixels in the commonest one (8-bit RGB or RGBA, as the browser writes it).
function pictureSpread(png) {
    let pos = 8, width = 0, height = 0, channels = 0;
    const data = [];
    while (pos < png.length) {
        const length = png.readUInt32BE(pos), type = png.toString("ascii", pos + 4, pos + 8);
        const body = png.subarray(pos + 8, pos + 8 + length);
        if (type === "IHDR") {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            assert.equal(body[8], 8, "8-bit picture");
            channels = body[9] === 6 ? 4 : 3;
        } else if (type === "IDAT") {
            data.push(body);
        }
        pos += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels, pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; ++x) {
            const a = x >= channels ? pixels[y * stride + x - channels] : 0;
            const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
            const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
            const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
            pixels[y * stride + x] = (line[x] + predictor) & 255;
        }
    }
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += channels) {
        const colour = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
        counts.set(colour, (counts.get(colour) || 0) + 1);
    }
    const commonest = Math.max(...counts.values()) / (width * height);
    return { colours: counts.size, commonest, width, height };
}

// A picture of the page, kept in the build folder for a look after a failure.
async function picture(page, name) {
    const png = await page.screenshot({ path: path.join(WEB, "test-shots", name + ".png") });
    return pictureSpread(png);
}

test("the game in the browser", { timeout: RUN_MINUTES * 60000 }, async (t) => {
    const server = await serve();
    const url = `http://127.0.0.1:${server.address().port}/index.html?embedded&paused`;
    const browser = await chromium.launch({
        executablePath: process.env.FORKLIFT_CHROMIUM,
        headless: true,
        timeout: WAIT_MS,
        args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
               "--autoplay-policy=no-user-gesture-required"],
    });
    // A phone-sized landscape screen with touch.
    const context = await browser.newContext({ viewport: { width: 960, height: 540 }, deviceScaleFactor: 1, hasTouch: true });
    const page = await context.newPage();
    page.setDefaultTimeout(WAIT_MS);
    // Script errors, console errors and WebGL's own complaints (which
    // Chromium writes as warnings) all count.
    const errors = [];
    page.on("pageerror", (e) => errors.push(`page error: ${e}`));
    page.on("console", (m) => {
        if (m.type() === "error" || /GL_INVALID|WebGL: /.test(m.text())) errors.push(`console ${m.type()}: ${m.text()}`);
    });
    const figures = {};
    try {
        await t.test("the page loads with its loading bar into the tutorial", async () => {
            const begin = Date.now();
            await page.goto(url);
            await gameStarted(page);
            figures.secondsToStart = (Date.now() - begin) / 1000;
            const shown = await page.evaluate(() => window.forklift.loadingShown);
            figures.loadingSteps = shown.length;
            assert.equal(shown[shown.length - 1], 1, `the bar ends full: ${JSON.stringify(shown)}`);
            assert.equal(await page.locator("#loading").isVisible(), false, "the loading screen goes once the game runs");
            await command(page, "frames 3");
            const scene = await command(page, "scene");
            assert.equal(scene.active, "0", "a first start plays the tutorial level");
            // A first start measures the machine while the tutorial begins
            // and keeps the quality it chose (how many frames that takes
            // depends on this machine's speed).
            const chosen = await stepUntil(page, async () => !(await command(page, "render quality")).probing, 600, 30);
            assert.ok(chosen, "the first start's quality is chosen within ten seconds of game time");
            figures.qualityChosen = (await command(page, "render quality")).level;
            assert.deepEqual(errors, []);
        });

        await t.test("level 1 loads and the autopilot drives the forklift", async () => {
            assert.equal(await command(page, "autoplay start 1"), true);
            const loaded = await stepUntil(page, async () => (await command(page, "scene")).active === "1", 600, 30);
            assert.ok(loaded, "level 1 is the active scene within ten seconds of game time");
            // Stepped at the lowest quality, which costs least: driving
            // depends on the frames alone, not on the picture.
            await command(page, "render quality 0");
            await command(page, "frames 60");
            const body = await forkliftBody(page);
            const from = await command(page, `get ${body} Transform position`);
            await command(page, "frames 240");
            const to = await command(page, `get ${body} Transform position`);
            const metres = Math.hypot(to[0] - from[0], to[2] - from[2]);
            figures.metresDriven = Number(metres.toFixed(2));
            assert.ok(metres > 1, `the forklift moved ${metres} m in four seconds of game time`);
            // The picture at the highest quality, the same on every machine.
            assert.deepEqual(await command(page, "render quality 3"), { level: 3, probing: false });
            await command(page, "frames 2");
            const shot = await picture(page, "level1");
            figures.level1Colours = shot.colours;
            assert.equal(shot.width, 960);
            assert.ok(shot.colours > 200 && shot.commonest < 0.5, `the level is blank: ${JSON.stringify(shot)}`);
            // The frame rate of level 1 at that quality on the browser's
            // software renderer, free-running on the animation frame (a
            // figure, not a check; the desktop's beside it comes from
            // forklift-game --windowed 960x540 --autoplay 1 --quality 3
            // --frames 600 --stats).
            const before = (await command(page, "time")).frame;
            await page.evaluate(() => window.forklift.setRunning(true));
            await page.waitForTimeout(4000);
            await page.evaluate(() => window.forklift.setRunning(false));
            figures.level1Fps = ((await command(page, "time")).frame - before) / 4;
            await command(page, "render quality 0");
            assert.deepEqual(errors, []);
        });

        await t.test("two fingers hold two controls at once", async () => {
            // The level's start popup covers the driving controls until it goes.
            let controls = [];
            await stepUntil(page, async () => {
                controls = (await command(page, "touch-targets")).filter((c) => c.path.includes("/OnScreenButtons/"));
                return controls.length >= 2;
            }, 1200, 60);
            assert.ok(controls.length >= 2, `two on-screen controls to press, found ${JSON.stringify(controls)}`);
            const [a, b] = controls;
            const cdp = await context.newCDPSession(page);
            const points = [{ x: a.x, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }];
            await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points });
            await command(page, "frames 2");
            const held = await command(page, "held");
            await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
            await command(page, "frames 2");
            assert.deepEqual(held.sort(), [a.path, b.path].sort());
            assert.deepEqual(await command(page, "held"), []);
        });

        await t.test("after a reload the save is the same and the game boots to its menu", async () => {
            await page.evaluate(() => window.forklift.persisted());
            const read = () => page.evaluate(() => Array.from(Module.FS.readFile("/persist/forklift-warehouse.dat")));
            const saved = await read();
            assert.ok(saved.length > 0);
            const begin = Date.now();
            await page.reload();
            await gameStarted(page);
            // Free-running now, as a player would see it.
            await page.evaluate(() => window.forklift.setRunning(true));
            await page.waitForFunction(() => {
                const a = window.forklift.command("scene");
                return a.ok && a.value.active === "mainMenu";
            }, null, { timeout: WAIT_MS, polling: 50 });
            figures.secondsToMenuAfterReload = (Date.now() - begin) / 1000;
            await page.evaluate(() => window.forklift.setRunning(false));
            // The menu's buttons slide in once it is there.
            const buttons = [];
            await stepUntil(page, async () => {
                buttons.splice(0, buttons.length, ...(await command(page, "touch-targets")));
                return buttons.length >= 3;
            }, 600, 30);
            assert.ok(buttons.length >= 3, `the menu offers ${JSON.stringify(buttons)}`);
            await command(page, "frames 60");
            const shot = await picture(page, "menu");
            figures.menuColours = shot.colours;
            assert.ok(shot.colours > 100 && shot.commonest < 0.6, `the menu is blank: ${JSON.stringify(shot)}`);
            assert.deepEqual(await read(), saved);
            assert.deepEqual(errors, []);
        });
    } finally {
        console.log("figures " + JSON.stringify(figures));
        await browser.close();
        server.closeAllConnections();
        server.close();
    }
});
