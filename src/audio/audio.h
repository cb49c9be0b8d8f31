#pragma once
// Sound effects and music.
#include <string>

struct Game;

namespace audio {

void SetupSound(Game& g);
void SetupMusic(Game& g);
void ReleaseSound(Game& g);
void PlayMusic(Game& g, const std::string& file);
void StopMusic(Game& g);
// Pitch of every playing sound follows SlowFactor.
void RetunePitch(Game& g);
void StopWind(Game& g);

}  // namespace audio
