#include "ZestrelEntry.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return ZestrelEntry::Run(std::vector<std::string>(argv + 1, argv + argc));
}
