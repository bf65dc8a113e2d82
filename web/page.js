// The page around the game: the loading bar, full screen on the first tap,
// and the game's automation interface as window.forklift for the page's
// own scripts and the browser tests.
(function() {
    "use strict";
    var params = new URLSearchParams(location.search);
    var fill = document.getElementById("loading-fill");
    var text = document.getElementById("loading-text");
    var loading = document.getElementById("loading");
    var canvas = document.getElementById("canvas");
    var started = null;
    var startedPromise = new Promise(function(resolve) { started = resolve; });

    // Every share of the data the bar has shown, for the page's tests.
    var shown = [];
    function progress(done, total) {
        if (total <= 0) return;
        var share = Math.min(1, done / total);
        shown.push(share);
        fill.style.width = (100 * share).toFixed(1) + "%";
    }
    function fail(message) {
        loading.style.display = "flex";
        loading.classList.add("failed");
        text.textContent = message;
    }

    // Full screen (and landscape where the browser allows it) needs a tap;
    // the first one asks, and automated runs (?embedded) never do.
    function goFullScreen() {
        var root = document.documentElement;
        if (document.fullscreenElement || !root.requestFullscreen) return;
        root.requestFullscreen({navigationUI: "hide"}).then(function() {
            if (screen.orientation && screen.orientation.lock) screen.orientation.lock("landscape").catch(function() {});
        }).catch(function() {});
    }
    if (!params.has("embedded")) {
        canvas.addEventListener("touchend", goFullScreen, {once: true});
    }

    window.Module = {
        canvas: canvas,
        arguments: ["--data-dir", "/persist/forklift-warehouse"].concat(params.getAll("arg")),
        setStatus: function(status) {
            // "Downloading data... (done/total)" while the data loads.
            var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status);
            if (m) {
                progress(Number(m[1]), Number(m[2]));
                text.textContent = "Loading… " + Math.round(Number(m[2]) / 1048576) + " MB";
            } else if (status) {
                text.textContent = status.replace("...", "…");
            }
        },
        onGameStarted: function() {
            // ?paused: no frame runs until a script asks (the browser tests step them).
            if (params.has("paused")) window.forklift.setRunning(false);
            progress(1, 1);
            loading.style.display = "none";
            started();
        },
        onAbort: function(what) { fail("The game stopped: " + what); },
        print: function(line) { console.log(line); },
        printErr: function(line) { console.warn(line); },
    };
    if (typeof WebGL2RenderingContext === "undefined") fail("This browser has no WebGL 2.");

    window.forklift = {
        // Resolves when the game runs its frames.
        started: startedPromise,
        // One automation command; resolves to its parsed answer.
        command: function(line) {
            var answer = Module.ccall("forklift_command", "string", ["string"], [line]);
            return JSON.parse(answer);
        },
        // false: the browser's frames stop and "frames N" steps the game.
        setRunning: function(on) { Module.ccall("forklift_set_running", null, ["number"], [on ? 1 : 0]); },
        persisted: function() { return Module.persisted(); },
        loadingShown: shown,
    };
})();
