#pragma once
// What the build checks in the game's maps beyond their form: the mistakes
// the game would only show in play. Doors and pipes must lead to a door or
// pipe that exists, and never into the world map (a door or pipe loads it
// as an ordinary map); the world map's paths must reach every entrance from
// "start", and every level an entrance leads to needs a door out of it;
// monsters must stand where they can live, doors on a floor, pipes with
// room to come out of, prizes must be named right and breakable blocks must
// have a picture to break; and no red mushroom may walk or fall to where a
// small player would meet it under a one-cell ceiling (it would die growing).
#include <map>
#include <string>

#include "world/map_codec.h"

namespace content {

struct NamedMap {
  std::string name;  // as written, for messages ("level1")
  world::MapData data;
};

// The maps by lower-case name (the file name without ".qgm"). The world
// map is "overmap".
using MapSet = std::map<std::string, NamedMap>;

// Throws Error with "maps/NAME: cell X,Y: what is wrong" at the first
// mistake found.
void CheckMaps(const MapSet& maps);

// The levels table (levels.txt, game/levels.h) against the maps: every line
// well formed, each level's map there (not the world map) with a door named
// "exit" into another map, its world-map door there and leading into the
// level's "start", and every entrance of the world map a level of the
// table. Throws Error with "levels.txt line N: what is wrong" (or without a
// line for an entrance the table lacks).
void CheckLevels(const MapSet& maps, const std::string& table);

}  // namespace content
