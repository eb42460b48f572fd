/*
 * Checks the form of an address before passing it to the URL opener. Open relies on IsWebAddress
 * for the decision; a refused address never reaches the opener and comes back, shortened and with
 * control characters replaced, in the error text.
 */
#include "engine/services/Browser.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // above 0x7f can be, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// The refused text is echoed to a terminal: no control characters get through.
std::string Printable(std::string_view text) {
    std::string shown(text.substr(0, 200));
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; },
        '?');
    return shown;
}

}  // namespace

bool Browser::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    // Without a path, query or fragment this is npos, and substr then takes the whole rest as the
    // host.
    const auto host_end = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, host_end);
    // "http://@" or "http://:80" name no host.
    const auto at = host.rfind('@');
    const std::string_view bare = at == std::string_view::npos ? host : host.substr(at + 1);
    return clean && !bare.empty() && bare.front() != ':';
}

Status Browser::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        return Status::Error("refused to open '" + Printable(url) +
                             "': only http and https web addresses are opened");
    }
    return opener_.OpenUrl(std::string(url));
}

}  // namespace engine
