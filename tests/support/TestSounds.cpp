/*
 * Produces MP3 tones by running sox and keeps them on disk for later calls, and selects SDL's
 * audio driver through the environment.
 */
#include "support/TestSounds.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

std::string makeMp3Tone(double seconds, int frequency)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(ZESTREL_TEST_OUTPUT_DIR) / "sounds";
    fs::create_directories(dir);
    std::ostringstream name;
    // The length is cut to whole milliseconds: 1.5 s at 440 gives tone_1500ms_440hz.mp3.
    name << "tone_" << static_cast<int>(seconds * 1000) << "ms_" << frequency << "hz.mp3";
    const fs::path file = dir / name.str();
    if (!fs::exists(file)) {
        // Written beside and renamed, so parallel test processes never read half a file.
        const fs::path temp = dir / (name.str() + "." + std::to_string(::getpid()) + ".mp3");
        // sox chooses the output format by the extension, so the temporary name ends in .mp3 too.
        std::ostringstream command;
        command << "sox -q -n -r 44100 -c 2 '" << temp.string() << "' synth " << seconds << " sine "
                << frequency << " vol 0.5";
        if (std::system(command.str().c_str()) != 0)
            return {};
        fs::rename(temp, file);
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The last argument, 0, keeps a value that is already set.
void useDummyAudio() { ::setenv("SDL_AUDIODRIVER", "dummy", 0); }

} // namespace testsupport
