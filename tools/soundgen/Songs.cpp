// The seven tracks: two for the menu, three for the warehouses and two with
// sleigh bells for the winter levels.
#include "Music.h"

// Supplies the table of song plans that the music is rendered from. The entries are filled by
// position, so their values must follow the field order of SongPlan and, inside the inner braces,
// of Groove; two swapped strings would still compile. Each progression has eight chords, so it
// fits a whole number of times into 24 or 32 bars. At four beats to a bar the loop lasts bars *
// 240 / bpm seconds: 32 bars at 96 bpm make 80. The lengths, keys and tempos in the descriptions
// are plain text and need updating by hand when the numbers change.
const std::vector<SongPlan>& Songs() {
    // Built on the first call and kept until the program ends, so later calls cost nothing. The
    // seeds all differ; changing one gives that track another tune, even if the rest of its plan
    // stays the same.
    static const std::vector<SongPlan> songs = {
        {"music_menu_1",
         "Menu, relaxed: F major at 96 bpm, whistled tune over electric piano, marimba arpeggios, "
         "rim and shaker; 80 s loop",
         96, 32, 65, {0, 5, 3, 4, 0, 2, 3, 4}, 0.12, LeadVoice::Whistle, ChordVoice::ElectricPiano,
         "x-----x---x-----", "R-----R-5---R---",
         {"x-------x-------", "", "", "", "", "gxgxgxgxgxgxgxgx", "....x.......x...", ""}, true, 101},
        {"music_menu_2",
         "Menu, easy-going bossa: G major at 88 bpm, marimba tune over strummed guitar, bass and rim; 65 s loop",
         88, 24, 67, {0, 3, 1, 4, 0, 5, 1, 4}, 0.0, LeadVoice::Marimba, ChordVoice::Pluck,
         "x--x--x---x--x--", "R-----5-R-----5-",
         {"x-----x-x-----x-", "", "", "", "", "xgxgxgxgxgxgxgxg", "x--x--x---x--x--", ""}, false, 202},
        {"music_level_1",
         "Warehouse, bouncy: C major at 118 bpm, soft square-wave tune, off-beat guitar, four-on-the-floor "
         "kick with claps and hats; 65 s loop",
         118, 32, 60, {0, 4, 5, 3, 0, 4, 3, 4}, 0.0, LeadVoice::Square, ChordVoice::Pluck,
         "..x-..x-..x-..x-", "R-R-5-R-R-R-5-O-",
         {"x---x---x---x---", "", "....x.......x...", "..x...x...x...x.", "", "", "", ""}, true, 303},
        {"music_level_2",
         "Warehouse, light funk: D major at 108 bpm, marimba tune over syncopated electric piano, busy bass, "
         "ghosted snare and sixteenth hats; 71 s loop",
         108, 32, 62, {0, 3, 0, 3, 5, 1, 3, 4}, 0.14, LeadVoice::Marimba, ChordVoice::ElectricPiano,
         "x--x--x---x-x---", "R--R--5-.R-3-5O-",
         {"x--x--x---x-----", "....x.......x..g", "", "xgxgxgxgxgxgxgxg", "", "", "", ""}, true, 404},
        {"music_level_3",
         "Warehouse, shuffle: B flat major at 112 bpm with a swing, whistled tune, electric piano, marimba "
         "arpeggios, brushed snare; 69 s loop",
         112, 32, 58, {0, 5, 1, 4, 0, 5, 3, 4}, 0.3, LeadVoice::Whistle, ChordVoice::ElectricPiano,
         "x-x---x-x-x---x-", "R---5---R---5-A-",
         {"x-------x-x-----", "....g.......g...", "", "x-x-x-x-x-x-x-x-", "", "", "", ""}, true, 505},
        {"music_winter_1",
         "Winter, merry: A major at 124 bpm, glockenspiel tune, warm pad, sleigh bells on every eighth, "
         "light kick and snare; 62 s loop",
         124, 32, 57, {0, 3, 0, 4, 5, 3, 1, 4}, 0.0, LeadVoice::Glockenspiel, ChordVoice::Pad,
         "x-------x-------", "R---R---5---R-5-",
         {"x-------x-------", "....x.......x...", "", "", "", "", "", "X-x-X-x-X-x-X-x-"}, true, 606},
        {"music_winter_2",
         "Winter, cosy: E flat major at 96 bpm, celesta tune over electric piano, sleigh bells on the beats "
         "and a soft shaker; 60 s loop",
         96, 24, 63, {0, 5, 3, 4, 0, 5, 1, 4}, 0.1, LeadVoice::Celesta, ChordVoice::ElectricPiano,
         "x---x-x-x---x---", "R-------5-------",
         {"x-------x-------", "", "", "", "", "gxgxgxgxgxgxgxgx", "", "X---x---X---x---"}, true, 707},
    };
    // Callers get the shared table itself, not a copy, so a reference to a plan stays valid
    // between calls.
    return songs;
}
