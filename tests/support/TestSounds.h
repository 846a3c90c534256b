#pragma once

#include <string>

namespace testsupport {

// The bytes of an MP3 tone of about that many seconds, encoded by sox (LAME) once per
// length and kept under the test output folder. Empty when the encoder is missing.
std::string makeMp3Tone(double seconds, int frequency = 440);

// Points SDL at its dummy audio driver unless the caller chose another.
void useDummyAudio();

} // namespace testsupport
