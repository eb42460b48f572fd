/*
 * Runs a table of addresses through Browser::Open with a recording opener standing in for a real
 * one, and checks that an accepted address reaches the opener once and a refused one not at all.
 */
#include "engine/services/Browser.h"

#include <gtest/gtest.h>

#include "engine/services/RecordingUrlOpener.h"

TEST(Browser, OpensOnlyPlainWebAddresses) {
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c#d", true},
        {"https://user@example.com:8443/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"https://example.com/;rm -rf ~", false},
        {"", false},
        {" https://example.com", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A fresh opener for each row keeps the count at 0 or 1, so an address opened by an
        // earlier row cannot satisfy a later one.
        engine::RecordingUrlOpener opener;
        engine::Browser browser(opener);
        const engine::Status status = browser.Open(c.url);
        EXPECT_EQ(status.ok(), c.opens) << status.message();
        EXPECT_EQ(opener.opened().size(), c.opens ? 1u : 0u);
        if (!c.opens) {
            EXPECT_NE(status.message().find("only http and https"), std::string::npos);
            // One refused address contains a line break, so this fails if the message echoes the
            // address raw.
            EXPECT_EQ(status.message().find('\n'), std::string::npos);
        }
    }
}
