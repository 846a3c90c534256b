#pragma once

#include <string>
#include <vector>

// The program's game entry: picks the variant from the arguments and runs it.
//   (default)              the mobile variant in a window standing for a phone or tablet
//   --landscape            that window in landscape
//   --device NAME          android (default), kindle or ios
//   --web                  the web variant; start parameters from --params FILE (a JSON
//                          object) and --param key=value
//   --level FILE           a level-designer host: plays the level file and, when the level
//                          is left, prints the exit record as JSON and exits
//   --headless             no window; the headless runner's options apply
class ZestrelEntry {
public:
    static int Run(const std::vector<std::string>& arguments);
    static std::string Usage();
};
