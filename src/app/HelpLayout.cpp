#include "app/HelpLayout.h"

namespace {

// Where a continuation of `line` starts: the column after the gap of two or more
// spaces that opens its description (within the first half of the width), or else
// its own indent.
std::size_t HangingIndent(std::string_view line, std::size_t columns) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string_view::npos) {
        return 0;
    }
    const std::size_t gap = line.find("  ", indent);
    if (gap == std::string_view::npos || gap > columns / 2) {
        return indent;
    }
    const std::size_t text = line.find_first_not_of(' ', gap);
    return text == std::string_view::npos || text > columns / 2 ? indent : text;
}

void AppendWrapped(std::string_view line, std::size_t columns, std::string& out) {
    const std::size_t indent = HangingIndent(line, columns);
    std::size_t start = 0;
    std::size_t lead = 0;  // spaces put before the current piece
    while (lead + (line.size() - start) > columns) {
        const std::size_t room = columns - lead;
        std::size_t cut = line.rfind(' ', start + room);
        // A word longer than the room stays whole on a line of its own.
        if (cut == std::string_view::npos || cut <= start + (lead == 0 ? indent : 0)) {
            cut = line.find(' ', start + room);
            if (cut == std::string_view::npos) {
                break;
            }
        }
        const std::size_t piece_end = line.find_last_not_of(' ', cut) + 1;
        out.append(lead, ' ').append(line.substr(start, piece_end - start)).append("\n");
        start = line.find_first_not_of(' ', cut);
        if (start == std::string_view::npos) {
            return;
        }
        lead = indent;
    }
    out.append(lead, ' ').append(line.substr(start)).append("\n");
}

}  // namespace

std::string HelpLayout::Wrapped(std::string_view text, std::size_t columns) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        AppendWrapped(text.substr(start, stop - start), columns, out);
        start = stop + 1;
    }
    return out;
}
