// Runs one of the page's scripts (web/*.js) in a fresh context of its own,
// as the game's script would, with the given globals; returns the context.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");

const WEB = path.join(__dirname, "..", "..", "..", "web");

function loadPageScript(name, globals) {
    const context = vm.createContext({ Intl, Date, Math, JSON, console, ...globals });
    vm.runInContext(fs.readFileSync(path.join(WEB, name), "utf8"), context, { filename: name });
    return context;
}

module.exports = { loadPageScript };
