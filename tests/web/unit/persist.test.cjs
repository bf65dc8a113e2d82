// The save folder on IndexedDB (web/pre.js): read back before the game
// starts, copied out only when a save is complete (a rename or removal in
// the folder; a file still being written is never copied), one copy at a
// time with the saves made meanwhile in one more, and persisted() waits for
// the last of them.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPageScript } = require("./load.cjs");

// The page's file system and IndexedDB as far as the script uses them;
// each copy to IndexedDB waits until the test finishes it.
function page() {
    const state = { mounted: null, dirs: [], syncs: [], dependencies: new Set(), listeners: {} };
    const FS = {
        mkdir(path) { state.dirs.push(path); },
        mount(type, options, root) { state.mounted = { type, root }; },
        syncfs(populate, done) { state.syncs.push({ populate, done }); },
        rename() {},
        unlink() {},
    };
    const Module = { preRun: [] };
    loadPageScript("pre.js", {
        Module, FS, IDBFS: "IDBFS",
        addRunDependency: (id) => state.dependencies.add(id),
        removeRunDependency: (id) => state.dependencies.delete(id),
        addEventListener: (type, fn) => { state.listeners[type] = fn; },
    });
    Module.preRun.forEach((run) => run());
    const copies = () => state.syncs.filter((s) => !s.populate);
    return { state, FS, Module, copies };
}

// Lets promise callbacks run.
const settle = () => new Promise((resolve) => setImmediate(resolve));

test("the folder is IndexedDB's, read back before the game starts", () => {
    const { state } = page();
    assert.deepEqual(state.mounted, { type: "IDBFS", root: "/persist" });
    assert.equal(state.syncs.length, 1);
    assert.equal(state.syncs[0].populate, true);
    assert.equal(state.dependencies.size, 1, "the game waits for the read");
    state.syncs[0].done(null);
    assert.equal(state.dependencies.size, 0);
    assert.ok(state.dirs.includes("/persist/forklift-warehouse"));
});

test("only a finished save in the folder is copied out", () => {
    const { FS, copies } = page();
    FS.rename("/persist/forklift-warehouse/prefs.json.tmp", "/tmp/elsewhere");
    FS.rename("/tmp/a", "/persistent/b");
    assert.equal(copies().length, 0, "renames outside the folder copy nothing");
    FS.rename("/persist/forklift-warehouse.dat.tmp", "/persist/forklift-warehouse.dat");
    assert.equal(copies().length, 1);
    copies()[0].done(null);
    FS.unlink("/tmp/x");
    assert.equal(copies().length, 1);
    FS.unlink("/persist/forklift-warehouse/old.json");
    assert.equal(copies().length, 2);
});

test("saves during a copy make one more copy, and persisted waits for it", async () => {
    const { FS, Module, copies } = page();
    let persisted = false;
    FS.rename("/persist/a.tmp", "/persist/a");
    Module.persisted().then(() => { persisted = true; });
    FS.rename("/persist/b.tmp", "/persist/b");
    FS.rename("/persist/c.tmp", "/persist/c");
    assert.equal(copies().length, 1, "one copy at a time");
    copies()[0].done(null);
    assert.equal(copies().length, 2, "the saves made meanwhile go in one more");
    await settle();
    assert.equal(persisted, false, "the second copy is still running");
    copies()[1].done(null);
    await settle();
    assert.equal(persisted, true);
    assert.equal(copies().length, 2);
    let again = false;
    await Module.persisted().then(() => { again = true; });
    assert.equal(again, true, "with nothing running it resolves at once");
});

test("leaving the page copies the folder out", () => {
    const { state, copies } = page();
    state.listeners.pagehide();
    assert.equal(copies().length, 1);
});
