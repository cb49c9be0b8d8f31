// Sound effects and music. The sounds themselves arrive with the audio code;
// the game already calls these at the right places.
#include "audio/audio.h"

#include "shell/game.h"

namespace audio {

void SetupSound(Game&) {}
void SetupMusic(Game&) {}
void ReleaseSound(Game&) {}
void PlayMusic(Game& g, const std::string& file) { g.audio.MusicFile = file; }
void StopMusic(Game& g) { g.audio.MusicPlaying = false; }
void RetunePitch(Game&) {}
void StopWind(Game&) {}

}  // namespace audio
