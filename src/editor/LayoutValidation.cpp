/*
 * Turns what the level loader says of a layout into findings tied to the pieces they concern.
 * Check converts the layout to JSON in memory and has the loader read it; Findings wraps the
 * resulting lines, and PieceOf recovers the piece from the JSON path that follows the file name.
 * Nothing is kept between calls.
 */
#include "editor/LayoutValidation.h"

#include <array>
#include <charconv>
#include <string_view>

#include "config/ConfigLoader.h"
#include "editor/LevelWriter.h"

namespace {

// The lists as the file names them, in PieceKind order.
constexpr std::array<std::string_view, PieceKindCount> ListNames = {"obstacles", "fans", "bands", "walls",
                                                                    "circles"};

}  // namespace

std::vector<LayoutValidation::Finding> LayoutValidation::Check(const Layout& layout,
                                                               const std::string& file) {
    // `file` is not opened here: it serves as the name heading the lines, and PieceOf must get the
    // same text to recognise them.
    const ConfigLoader::LevelReading read = ConfigLoader::ReadLevelConfig(LevelWriter::ToJson(layout), file);
    return Findings(read.problems, read.warnings, file);
}

std::vector<LayoutValidation::Finding> LayoutValidation::Findings(const std::vector<std::string>& problems,
                                                                  const std::vector<std::string>& warnings,
                                                                  const std::string& file) {
    std::vector<Finding> findings;
    findings.reserve(problems.size() + warnings.size());
    for (const std::string& line : problems) {
        findings.push_back({true, line, PieceOf(line, file)});
    }
    for (const std::string& line : warnings) {
        findings.push_back({false, line, PieceOf(line, file)});
    }
    return findings;
}

std::optional<PieceRef> LayoutValidation::PieceOf(const std::string& message, const std::string& file) {
    // "FILE: /LIST/INDEX/...: ..."
    const std::string head = file + ": /";
    if (!message.starts_with(head)) {
        return std::nullopt;
    }
    // For "a.json: /walls/2/position: ..." the path becomes "walls/2/position", the list "walls"
    // and the index text "2", giving the wall with index 2.
    std::string_view path(message);
    path.remove_prefix(head.size());
    path = path.substr(0, path.find(": "));
    const auto slash = path.find('/');
    // A path such as "walls" names a whole list, so no single piece can be given.
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view list = path.substr(0, slash);
    std::string_view index_text = path.substr(slash + 1);
    index_text = index_text.substr(0, index_text.find('/'));
    std::size_t index = 0;
    const auto [end, error] =
        std::from_chars(index_text.data(), index_text.data() + index_text.size(), index);
    // An empty text, an overflowing number or trailing characters as in "2x" give no piece. The
    // index is not compared with the layout's own count.
    if (error != std::errc() || end != index_text.data() + index_text.size()) {
        return std::nullopt;
    }
    for (std::size_t kind = 0; kind < ListNames.size(); ++kind) {
        if (ListNames[kind] == list) {
            return PieceRef{static_cast<PieceKind>(kind), index};
        }
    }
    return std::nullopt;
}
