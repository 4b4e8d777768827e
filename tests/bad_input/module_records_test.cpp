// A module whose records point where the host must not follow: each pointer the host takes
// from a gauge's records before the gauge's code runs, set just past the image, and the
// section that holds Linkage mapped without access. gaugehost refuses each with one line
// naming the record and field (exit 2) through --dump, a run and --list, and never faults.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "child_process.h"
#include "gaugehost_exit_codes.h"
#include "host_records.h"
#include "inputs.h"
#include "patched_module.h"

namespace {

using bad_input::gaugehost;
using bad_input::PatchedModule;
using bad_input::speeddial;
using gaugetest::exit_bad_module;

// The read bit of a section's flags; the last case below clears it and leaves the other bits as
// they were.
constexpr std::uint32_t section_readable = 0x40000000;

// The records as linked: the one gauge header, its root, and the root's children.
struct LinkedRecords {
    // These are addresses in the module's own 32-bit space, to be used with word_at and set_word,
    // not pointers of the test process.
    std::uint32_t linkage;
    std::uint32_t header;
    std::uint32_t root;
    std::uint32_t first_child;
    std::uint32_t needle;

    // Follows the records from the export down, each read depending on the one before, so the
    // module must still be unpatched here.
    explicit LinkedRecords(const PatchedModule& module) {
        linkage = module.export_address("Linkage");
        header = module.word_at(linkage + offsetof(GAUGESLINKAGE, gauge_list));
        // Two reads: the inner one gives the address of the element list, the outer one the list's
        // first entry, which is the root.
        root = module.word_at(module.word_at(header + offsetof(GAUGEHDR, elements_list)));
        const std::uint32_t children = module.word_at(root + offsetof(ELEMENT_HEADER, next_element));
        // The first entry is read without a test for an empty list, so this needs a module whose
        // root has children, as speeddial's does.
        first_child = module.word_at(children);
        needle = find_needle(module, root);
    }

    // The first needle in the tree under `element`, depth first; 0 for none.
    static std::uint32_t find_needle(const PatchedModule& module, std::uint32_t element) {
        // An element's kind is the first word of its record, so it is read at offset 0.
        if (module.word_at(element) == static_cast<std::uint32_t>(ElementKind::needle)) return element;
        const std::uint32_t children = module.word_at(element + offsetof(ELEMENT_HEADER, next_element));
        // The child list is an array of 32-bit pointers ended by a zero word, hence the step of 4.
        // An element with no list has a zero here and the loop is skipped before anything is read
        // through it.
        for (std::uint32_t at = children; children && module.word_at(at); at += 4) {
            if (const std::uint32_t found = find_needle(module, module.word_at(at))) return found;
        }
        return 0;
    }
};

// Each case spoils one thing in a fresh copy of speeddial and leaves the rest sound, so the
// message can only come from that one field.
TEST(ModuleRecords, PointersOutsideTheModuleAreRefusedNamingTheField) {
    const struct {
        const char* name;
        std::function<void(PatchedModule&, const LinkedRecords&)> patch;
        const char* says;
    } cases[] = {
        {"gauge_list", [](PatchedModule& m, const LinkedRecords& r) {
             m.set_word(r.linkage + offsetof(GAUGESLINKAGE, gauge_list), m.past_the_image());
         }, "gauge header 1 lies outside the library's readable sections"},
        {"gauge_name", [](PatchedModule& m, const LinkedRecords& r) {
             m.set_word(r.header + offsetof(GAUGEHDR, gauge_name), m.past_the_image());
         }, "gauge header 1: gauge_name does not end inside the library's readable sections"},
        {"header_version", [](PatchedModule& m, const LinkedRecords& r) {
             // The one case that spoils neither an address nor a reach: the header can be read,
             // but its version is one below the expected 610.
             m.set_word(r.header + offsetof(GAUGEHDR, gauge_header_version), 609);
         }, "gauge header 1: version 609, expected 610"},
        {"elements_list", [](PatchedModule& m, const LinkedRecords& r) {
             m.set_word(r.header + offsetof(GAUGEHDR, elements_list), m.past_the_image());
         }, "elements_list does not end inside the module's readable sections"},
        {"root", [](PatchedModule& m, const LinkedRecords& r) {
             // Changes the first entry of the list, not the field that points to it, so the list
             // itself still reads well and the complaint is about where the entry leads.
             m.set_word(m.word_at(r.header + offsetof(GAUGEHDR, elements_list)), m.past_the_image());
         }, "elements_list points outside the module's writable sections"},
        {"next_element", [](PatchedModule& m, const LinkedRecords& r) {
             m.set_word(r.root + offsetof(ELEMENT_HEADER, next_element), m.past_the_image());
         }, "next_element does not end inside the module's readable sections"},
        {"a child", [](PatchedModule& m, const LinkedRecords& r) {
             // The image base is an address inside the image but in none of its writable sections,
             // so this tries the demand for writable memory rather than the end of the image.
             m.set_word(m.word_at(r.root + offsetof(ELEMENT_HEADER, next_element)), m.image_base());
         }, "next_element points outside the module's writable sections"},
        {"failure_record", [](PatchedModule& m, const LinkedRecords& r) {
             m.set_word(r.first_child + offsetof(ELEMENT_HEADER, failure_record), m.past_the_image());
         }, "failure_record does not end inside the module's readable sections"},
        {"nonlinearity", [](PatchedModule& m, const LinkedRecords& r) {
             m.set_word(r.needle + offsetof(ELEMENT_NEEDLE, nonlinearity), m.past_the_image());
         }, "nonlinearity (12 entries) lies outside the module's readable sections"},
        {"nonlinearity_entries", [](PatchedModule& m, const LinkedRecords& r) {
             // The pointer stays good and only the count is spoiled: 0x10000000 is the 268435456
             // entries of the message, far more than the module can hold.
             m.set_word(r.needle + offsetof(ELEMENT_NEEDLE, nonlinearity_entries), 0x10000000);
         }, "nonlinearity (268435456 entries) lies outside the module's readable sections"},
        {"Linkage's section unreadable", [](PatchedModule& m, const LinkedRecords& r) {
             m.set_section_flags(r.linkage, m.section_flags(r.linkage) & ~section_readable);
         }, "Linkage lies outside the library's readable sections"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PatchedModule module(speeddial());
        // Read before the patch, since several patches break the very chain of pointers this
        // follows.
        const LinkedRecords records(module);
        // With no needle the address would be 0, and the two nonlinearity cases would patch a word
        // that belongs to no record.
        ASSERT_NE(records.needle, 0u);
        c.patch(module, records);
        const gaugetest::ScratchFolder folder(c.name);
        const std::filesystem::path patched = module.write(folder);
        // The same file is dumped, run with no options, and listed through its folder.
        for (const std::vector<std::string>& arguments : {std::vector<std::string>{patched.string(), "--dump"},
                                                          std::vector<std::string>{patched.string()},
                                                          std::vector<std::string>{"--list", patched.parent_path().string()}}) {
            SCOPED_TRACE(arguments.back());
            const gaugetest::ProgramRun run = gaugetest::run_program(gaugehost(), arguments);
            // A listing carries the refusal as part of its output and still succeeds, so the text
            // is looked for on standard output with exit 0. The other two end with the bad-module
            // code and say it on standard error.
            if (arguments.front() == "--list") {
                EXPECT_EQ(run.exit_code, 0u) << run.err;
                EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
            } else {
                EXPECT_EQ(run.exit_code, exit_bad_module) << run.err;
                EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
                // The first newline must be the last character. Empty text would also pass, as
                // both sides become npos, so this counts on the check above having found the
                // message.
                EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
            }
        }
    }
}

}  // namespace
