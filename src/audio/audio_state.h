#pragma once
// Sound buffers (platform handles, 0 = none) and the music state.
#include <array>
#include <cstdint>
#include <string>

namespace audio {

struct AudioState {
  bool SoundON = false;
  bool MusicON = true;
  int32_t calibration = 0;
  // Sound buffers.
  int SndBat = 0, SndBop = 0, SndBump = 0, SndChainSnap = 0, SndCoin = 0, SndCrack = 0, SndCrunch = 0,
      SndExplode = 0, SndGrow = 0, SndHit = 0, SndJuice = 0, SndShrink = 0, SndSprout = 0, SndWind = 0;
  std::array<int, 2> SndChains{};
  std::array<int, 4> SndSplat{};
  std::array<int, 3> SndSquish{};
  // Music.
  std::string MusicFile;  // the piece loaded last
  bool MusicPlaying = false;
};

}  // namespace audio
