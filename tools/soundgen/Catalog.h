// The list of sounds the game ships, with what the manifest says of each.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Signal.h"

struct CatalogEntry {
    std::string name;  // the file stem and the name the game asks for
    bool music;
    bool loop;
    double peakDb;  // where the loudest sample is put
    std::string description;
    std::function<Signal()> make;
};

const std::vector<CatalogEntry>& Catalog();
