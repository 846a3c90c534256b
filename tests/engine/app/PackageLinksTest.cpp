/*
 * Builds a small package folder with a links.txt and checks that linkPackageCopies makes each
 * listed path readable with the content of its packed file.
 */
#include "engine/app/PackageLinks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
void write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST(PackageLinks, EachListedPathReadsThePackedFile)
{
    const fs::path root = fs::path(ZESTREL_TEST_OUTPUT_DIR) / "package-links";
    // The output folder outlives a run, so links made earlier would otherwise still be there and
    // hide a failure.
    fs::remove_all(root);
    EXPECT_EQ(engine::linkPackageCopies(root.string()), 0); // no list, nothing to do

    write(root / "packaged/Shared/SimpleAnimations.xml", "<SSA/>");
    // Each line holds the path to provide, a tab, and the packed file it stands for, both relative
    // to the root. Of the four lines two are complete; the one without a tab and the blank one are
    // skipped without stopping the rest, so the result is 2.
    write(root / "links.txt", "packaged/Web/Shared/SimpleAnimations.xml\tpackaged/Shared/SimpleAnimations.xml\n"
                              "a line without its packed path\n"
                              "\n"
                              "packaged/Locales/nn.txt\tpackaged/Shared/SimpleAnimations.xml\n");
    EXPECT_EQ(engine::linkPackageCopies(root.string()), 2);
    EXPECT_EQ(read(root / "packaged/Web/Shared/SimpleAnimations.xml"), "<SSA/>");
    EXPECT_EQ(read(root / "packaged/Locales/nn.txt"), "<SSA/>");
}
