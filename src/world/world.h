#pragma once
// Map grids, the map file reader and writer, doors and locations, camera and
// the screen slide.
#include <cstdint>
#include <string>
#include <string_view>

struct Game;

namespace world {
struct MapState;

// ---- map.cpp: the grids. Cell edges, clip normalisation, camera limits.
// Recomputes the cell edges; every change of the map's size calls it, so it
// also widens the extent a later load empties (NoteUsedExtent).
void UpdateCellEdges(Game& g);
// Widens UsedXMax/UsedYMax to the map's present size.
void NoteUsedExtent(MapState& m);
// Copies the stored grids into the live ones for the whole map.
void ResetLiveGrids(Game& g);
// True when (x, y) is a cell of the current map.
bool InMap(const Game& g, int x, int y);

// ---- map_shift.cpp: the whole-map moves by one cell.
enum class MapShift : uint8_t { kColumnsRight, kColumnsLeft, kRowsUp, kRowsDown };
// Every grid's cells 0..X_MAX / 0..Y_MAX one cell the shift's way (all 500
// rows or columns of the line it leaves become empty), with the dudes,
// decals and (rows only) the camera. The column and row counts are the
// caller's to change.
void ShiftMap(Game& g, MapShift shift);
// A move taken back at the map size it ran at: the cells, dudes, decals and
// camera go back the other way; the line it emptied is left as it is (the
// editor's history puts back what was there).
void UnshiftMap(Game& g, MapShift shift, int16_t x_max, int16_t y_max);

// ---- map_file.cpp: the map reader and writer.
// Reads a map and replaces the current one; location "" = "start",
// "alreadythere" keeps the player, "|" = the exit pipe. Any other location
// ends a passage through a pipe. Returns false (the current map stays) when
// the file is missing or not a valid map.
bool LoadMap(Game& g, const std::string& folder, const std::string& file, const std::string& location);
// Writes the current map; returns false when the file could not be written.
bool SaveMap(Game& g, const std::string& folder, const std::string& file);

// ---- doors.cpp: doors, pipes and locations.
// A door's name: its text up to the first comma.
std::string_view DoorName(std::string_view text);
// The way the player moves through a pipe (MapState::Piping). A pipe whose
// text starts with '0' holds the player still for the passage.
enum PipeWay : int16_t { kPipeStill = 0, kPipeRight = 1, kPipeUp = 2, kPipeLeft = 3, kPipeDown = 4 };
// The way a pipe is entered, from the digit its text starts with: '1'
// right (its mouth faces left), '2' up (its mouth faces down), '3' left,
// '0' still; any other text is a pipe entered downwards.
PipeWay PipeEntryWay(std::string_view text);
// Puts the player, as a form (a dude kind), at the door named location
// ("" = "start"; "alreadythere" leaves it where it is). A location the map
// does not have puts it near the top left corner, with a warning.
void LocatePlayer(Game& g, int16_t kind, const std::string& location);
// The player uses the door in cell (x, y). A level's door named "exit"
// into another map finishes the level (outside the editor): once the next
// map is loaded, session.Cleared holds the level's visit and
// Event::kLevelFinished is announced.
void UseDoor(Game& g, int x, int y);
// Checkpoints: a door cell whose name begins with "checkpoint" (any case).
bool IsCheckpointName(std::string_view door_text);
// Once a frame of play: the time played in the level, and the checkpoints
// the player (alive) has passed, by the column of its middle: the last
// passed is where it rises after a death, for the rest of the visit to the
// map.
void NoteProgress(Game& g);
// The dead player rises again, small: at the checkpoint passed, or at the
// map's start.
void RiseAgain(Game& g);
// The player enters the pipe in cell (x, y); an upward pipe is entered
// without standing on a floor.
// A pipe into another map with unsaved edits asks first ("PIPECHANGES") and
// remembers the pipe.
void EnterPipe(Game& g, int x, int y, bool no_floor_needed);
// After the answer to that question: enters the pipe remembered, provided
// the player is still where it was asked. False when no pipe was waiting.
bool EnterAskedPipe(Game& g);
// Puts the player, moving out, at the exit pipe named by PipeGoesTo, and the
// camera where the passage out ends; the player dies when the map has no
// such pipe.
void PlaceAtExitPipe(Game& g);
// The passage through a pipe, once a frame while the player is inside one.
// A target map that cannot be loaded turns the passage round: the player
// comes back out of the pipe it went into.
void PipeTravel(Game& g);

// ---- camera.cpp: the camera.
void CameraFollow(Game& g);
void ClampCamera(Game& g);
void ComputeVisibleCells(Game& g);
// World pixel to screen pixel, with the slide offsets.
int32_t ScreenX(const Game& g, double world_x);
int32_t ScreenY(const Game& g, double world_y);

// ---- slide.cpp: the screen slide.
// Its phase (MapState::SlideAway).
enum SlidePhase : int16_t { kNoSlide = 0, kSlidingOut = -1, kSlidingIn = 1, kSlideWaiting = 2 };
// Its direction (MapState::SlideDirection), named by the way the old
// picture leaves the screen. The new picture comes in across the opposite
// edge: moving left for kSlideLeft and right for kSlideRight, as the old one
// went; up from below for kSlideDown and down from above for kSlideUp. The
// way in never runs against the way out.
enum SlideDirection : int16_t { kSlideLeft = 0, kSlideDown = 1, kSlideRight = 2, kSlideUp = 3 };
void StartSlide(Game& g);
void SlideStep(Game& g);
void DrawSlideCaption(Game& g);

}  // namespace world
