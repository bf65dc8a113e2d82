// Numbers and dates for the game's culture (src/platform/web/Culture.cpp),
// through the browser's Intl. Times are civil times laid on UTC.
Module["forkliftIntl"] = (function() {
    function canonical(tag) {
        try {
            var list = Intl.getCanonicalLocales(tag.replace(/_/g, "-"));
            if (list.length) return list[0];
        } catch (e) {}
        return "en-US";
    }
    function language(tag) {
        try { return new Intl.Locale(tag).language; } catch (e) { return tag.split("-")[0]; }
    }
    function number(tag, value) {
        try {
            return new Intl.NumberFormat(tag, {maximumFractionDigits: 0, useGrouping: "always"}).format(value);
        } catch (e) {
            return String(value);
        }
    }
    // The short date with its year in four digits and, unless dateOnly, the
    // time with seconds; plain spaces where the locale data has narrow ones.
    function parts(tag, when, dateOnly) {
        var date = new Intl.DateTimeFormat(tag, {timeZone: "UTC", dateStyle: "short"});
        var out = date.formatToParts(when).map(function(p) {
            return p.type === "year" ? {type: "year", value: String(when.getUTCFullYear())} : p;
        });
        if (!dateOnly) {
            var time = new Intl.DateTimeFormat(tag, {timeZone: "UTC", timeStyle: "medium"});
            out = out.concat([{type: "literal", value: " "}], time.formatToParts(when));
        }
        return out.map(function(p) { return {type: p.type, value: p.value.replace(/[\u202F\u00A0]/g, " ")}; });
    }
    function join(list) { return list.map(function(p) { return p.value; }).join(""); }
    function format(tag, ms, dateOnly) { return join(parts(tag, new Date(ms), dateOnly)); }
    function escape(s) { return s.replace(/[.*+?^${}()|[\]\\\/]/g, "\\$&"); }
    // Reads what format writes (date and time) back into civil milliseconds,
    // NaN for anything else: the fields in the locale's order and with its
    // separators, then written again, which must give the same text (that
    // rejects days and hours out of range).
    function parse(tag, input) {
        var morning = parts(tag, new Date(Date.UTC(2001, 1, 3, 4, 5, 6)), false);
        var periods = {};
        morning.forEach(function(p) { if (p.type === "dayPeriod") periods[p.value] = 0; });
        parts(tag, new Date(Date.UTC(2001, 1, 3, 16, 5, 6)), false).forEach(function(p) {
            if (p.type === "dayPeriod") periods[p.value] = 12;
        });
        var fields = [];
        var pattern = morning.map(function(p) {
            if (p.type === "literal") return escape(p.value);
            fields.push(p.type);
            if (p.type === "dayPeriod") return "(" + Object.keys(periods).map(escape).join("|") + ")";
            return "(\\d{1,4})";
        }).join("");
        var match = new RegExp("^" + pattern + "$").exec(input);
        if (!match) return NaN;
        var f = {year: 0, month: 1, day: 1, hour: 0, minute: 0, second: 0};
        var period = null;
        fields.forEach(function(name, i) {
            if (name === "dayPeriod") period = periods[match[i + 1]];
            else f[name] = parseInt(match[i + 1], 10);
        });
        if (period !== null) {
            if (f.hour < 1 || f.hour > 12) return NaN;
            f.hour = (f.hour % 12) + period;
        }
        var when = new Date(0);
        when.setUTCFullYear(f.year, f.month - 1, f.day);
        when.setUTCHours(f.hour, f.minute, f.second, 0);
        return join(parts(tag, when, false)) === input ? when.getTime() : NaN;
    }
    return {canonical: canonical, language: language, number: number, format: format, parse: parse};
})();
