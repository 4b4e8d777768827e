// An edited panel.cfg written over the old one: whole or not at all, the old one kept as
// panel.cfg.bak where asked, byte for byte, and nothing else left in the folder.
#include <gtest/gtest.h>

#include <set>

#include "base/error.h"
#include "file_contents.h"
#include "panel/panel_saving.h"
#include "scratch_folder.h"

namespace {

using gaugehost::Backup;
using gaugehost::save_panel_file;
using gaugetest::file_text;
using gaugetest::ScratchFolder;
using gaugetest::write_file;

std::set<std::string> files_in(const std::filesystem::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.insert(entry.path().filename().string());
    return files;
}

const std::string old_text = "\xEF\xBB\xBF[Window00]\r\ngauge00=a!b, 1, 2\r\n";
const std::string new_text = "\xEF\xBB\xBF[Window00]\r\ngauge00=a!b, 3, 4\r\n";

TEST(PanelSaving, TheOldFileIsKeptAsItWasWhereAsked) {
    const ScratchFolder folder("saving-backup");
    const std::filesystem::path path = folder.path() / "panel.cfg";
    write_file(path, old_text);
    EXPECT_EQ(save_panel_file(path, new_text, Backup::keep_old), folder.path() / "panel.cfg.bak");
    EXPECT_EQ(file_text(path), new_text);
    EXPECT_EQ(file_text(folder.path() / "panel.cfg.bak"), old_text);

    // Each save that asks keeps the file as it was just before it.
    const std::string third = new_text + "gauge01=c!d, 5, 6\r\n";
    save_panel_file(path, third, Backup::keep_old);
    EXPECT_EQ(file_text(path), third);
    EXPECT_EQ(file_text(folder.path() / "panel.cfg.bak"), new_text);

    // One that does not ask leaves the copy kept before.
    EXPECT_EQ(save_panel_file(path, old_text, Backup::none), std::nullopt);
    EXPECT_EQ(file_text(path), old_text);
    EXPECT_EQ(file_text(folder.path() / "panel.cfg.bak"), new_text);
    EXPECT_EQ(files_in(folder.path()), (std::set<std::string>{"panel.cfg", "panel.cfg.bak"}));
}

TEST(PanelSaving, ANewFileHasNothingToKeep) {
    const ScratchFolder folder("saving-new");
    const std::filesystem::path path = folder.path() / "panel.cfg";
    EXPECT_EQ(save_panel_file(path, new_text, Backup::keep_old), std::nullopt);
    EXPECT_EQ(file_text(path), new_text);
    EXPECT_EQ(files_in(folder.path()), (std::set<std::string>{"panel.cfg"}));
}

TEST(PanelSaving, AWriteThatFailsLeavesTheFileAsItWas) {
    const ScratchFolder folder("saving-fails");
    const std::filesystem::path path = folder.path() / "panel.cfg";
    write_file(path, old_text);
    // The temporary file cannot be made where a folder of its name stands.
    std::filesystem::create_directory(folder.path() / "panel.cfg.partial");
    try {
        save_panel_file(path, new_text, Backup::none);
        ADD_FAILURE() << "written";
    } catch (const panelhost::HostError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot write panel file " + path.string());
    }
    EXPECT_EQ(file_text(path), old_text);

    const std::filesystem::path nowhere = folder.path() / "no such folder" / "panel.cfg";
    EXPECT_THROW(save_panel_file(nowhere, new_text, Backup::keep_old), panelhost::HostError);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "no such folder"));
}

}  // namespace
