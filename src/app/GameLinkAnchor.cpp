// Keeps the game's object library non-empty while a subsystem folder is still
// empty; it defines nothing.
