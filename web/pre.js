// Runs inside the game's script before main: the persistent folder on
// IndexedDB, read back before the game starts and written back after every
// finished save.
//
// Every save of the game writes a temporary file and renames it over the
// old one, so a rename (or a removal) is the moment a save is complete.
// Only then is the folder copied to IndexedDB, in one transaction: a save
// there is either the old one or the new one, never half of one.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function() {
    var root = "/persist";
    FS.mkdir(root);
    FS.mount(IDBFS, {}, root);
    var syncing = false, again = false, waiting = [];
    function settle() {
        var done = waiting;
        waiting = [];
        done.forEach(function(resolve) { resolve(); });
    }
    function sync() {
        if (syncing) {
            again = true;
            return;
        }
        syncing = true;
        FS.syncfs(false, function(error) {
            syncing = false;
            if (error) console.warn("forklift: saving to IndexedDB failed: " + error);
            if (again) {
                again = false;
                sync();
            } else {
                settle();
            }
        });
    }
    function inPersist(path) { return typeof path === "string" && path.indexOf(root + "/") === 0; }
    var rename = FS.rename, unlink = FS.unlink;
    FS.rename = function(from, to) {
        rename(from, to);
        if (inPersist(to)) sync();
    };
    FS.unlink = function(path) {
        unlink(path);
        if (inPersist(path)) sync();
    };
    // Resolves once everything saved so far is in IndexedDB.
    Module["persisted"] = function() {
        return new Promise(function(resolve) {
            if (!syncing) {
                resolve();
                return;
            }
            waiting.push(resolve);
        });
    };
    addEventListener("pagehide", sync);
    addRunDependency("forklift-persist");
    FS.syncfs(true, function(error) {
        if (error) console.warn("forklift: reading IndexedDB failed: " + error);
        try { FS.mkdir(root + "/forklift-warehouse"); } catch (e) {}
        removeRunDependency("forklift-persist");
    });
});

// A copy of a script's string in the game's memory, for the game to free.
Module["forkliftNewString"] = function(text) {
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
};
