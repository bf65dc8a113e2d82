// Numbers and dates in the browser (web/intl.js) as the desktop writes
// them: the same tables the desktop's culture is held to. Times here are
// the civil times the game passes in (local time laid on UTC).
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPageScript } = require("./load.cjs");

const intl = loadPageScript("intl.js", { Module: {} }).Module.forkliftIntl;
const civil = (y, mo, d, h, mi, s) => Date.UTC(y, mo - 1, d, h, mi, s);

test("numbers are grouped with the culture's separator from four digits", () => {
    const cases = [
        ["en-US", 1031, "1,031"], ["en-US", 999, "999"], ["en-US", 0, "0"], ["en-US", -1234567, "-1,234,567"],
        ["pl-PL", 1031, "1\u00A0031"], ["pl-PL", 25000, "25\u00A0000"], ["de-DE", 1031, "1.031"],
        ["de-DE", 1234567, "1.234.567"], ["fr-FR", 1031, "1\u202F031"], ["ru-RU", 1234567, "1\u00A0234\u00A0567"],
        ["es-ES", 2500, "2.500"], ["ja-JP", 10000, "10,000"],
    ];
    for (const [tag, value, text] of cases) assert.equal(intl.number(tag, value), text, `${tag} ${value}`);
});

const winter = civil(2026, 12, 23, 7, 28, 39), summer = civil(2026, 7, 1, 15, 5, 9), midnight = civil(2026, 1, 6, 0, 0, 0);
const DATES = [
    ["en-US", winter, "12/23/2026 7:28:39 AM", "12/23/2026"],
    ["en-US", summer, "7/1/2026 3:05:09 PM", "7/1/2026"],
    ["en-US", midnight, "1/6/2026 12:00:00 AM", "1/6/2026"],
    ["pl-PL", winter, "23.12.2026 07:28:39", "23.12.2026"],
    ["pl-PL", summer, "1.07.2026 15:05:09", "1.07.2026"],
    ["de-DE", midnight, "06.01.2026 00:00:00", "06.01.2026"],
    ["ja-JP", winter, "2026/12/23 7:28:39", "2026/12/23"],
    ["ja-JP", summer, "2026/07/01 15:05:09", "2026/07/01"],
    ["ru-RU", midnight, "06.01.2026 00:00:00", "06.01.2026"],
];

test("dates have four-digit years, times their seconds, and plain spaces", () => {
    for (const [tag, when, general, shortDate] of DATES) {
        assert.equal(intl.format(tag, when, false), general, tag);
        assert.equal(intl.format(tag, when, true), shortDate, tag);
    }
});

test("a date is read back to the second it was written", () => {
    for (const [tag, when, general] of DATES) assert.equal(intl.parse(tag, general), when, `${tag} ${general}`);
});

test("texts the culture would not write are refused", () => {
    const bad = ["", "soon", "12/23/2026", "12/23/2026 7:28:39 AM and more", "13/23/2026 7:28:39 AM",
                 "2/30/2026 7:28:39 AM", "12/23/2026 25:28:39 AM", "12/23/2026 0:28:39 AM", "23.12.2026 07:28:39"];
    for (const text of bad) assert.ok(Number.isNaN(intl.parse("en-US", text)), JSON.stringify(text));
    assert.ok(Number.isNaN(intl.parse("pl-PL", "12/23/2026 7:28:39 AM")));
});

test("culture names are made canonical, and a broken one falls back", () => {
    assert.equal(intl.canonical("pl_PL"), "pl-PL");
    assert.equal(intl.canonical("EN-us"), "en-US");
    assert.equal(intl.canonical("not a tag!"), "en-US");
    assert.equal(intl.language("pt-BR"), "pt");
});
