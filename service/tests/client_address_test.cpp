#include "client_address.h"

#include <gtest/gtest.h>

namespace scores {
namespace {

TEST(CanonicalAddress, OneSpellingPerAddress) {
    const std::pair<const char*, const char*> cases[] = {
        {"10.0.0.1", "10.0.0.1"},
        {"::ffff:10.0.0.1", "10.0.0.1"},
        {"2001:0db8:0000:0000:0000:0000:0000:0001", "2001:db8::1"},
        {"2001:DB8::1", "2001:db8::1"},
        {"::1", "::1"},
    };
    for (const auto& [given, canonical] : cases) EXPECT_EQ(canonicalAddress(given), canonical) << given;
    for (const char* notAnAddress : {"", "10.0.0", "10.0.0.1 ", "proxy", "1.2.3.4:80", "[::1]"}) {
        EXPECT_FALSE(canonicalAddress(notAnAddress)) << notAnAddress;
    }
}

TEST(ClientAddress, TheHeaderIsReadFromItsEndAndOnlyFromTrustedProxies) {
    const std::vector<std::string> proxies = {"127.0.0.1", "10.0.0.2"};
    struct Case {
        const char* peer;
        const char* header;  // nullptr: none
        const char* client;
    };
    const Case cases[] = {
        // A client reaching the port directly is itself, whatever it writes.
        {"198.51.100.9", "203.0.113.7", "198.51.100.9"},
        {"127.0.0.1", nullptr, "127.0.0.1"},
        {"127.0.0.1", "203.0.113.7", "203.0.113.7"},
        {"127.0.0.1", " 203.0.113.7 ", "203.0.113.7"},
        {"127.0.0.1", "::ffff:203.0.113.7", "203.0.113.7"},
        // What the client wrote comes first and is never reached.
        {"127.0.0.1", "1.2.3.4, 203.0.113.7", "203.0.113.7"},
        // Through two proxies of ours, the one nearest the client tells.
        {"127.0.0.1", "1.2.3.4, 203.0.113.7, 10.0.0.2", "203.0.113.7"},
        // Garbage where a proxy's entry should be: the last trusted word stands.
        {"127.0.0.1", "203.0.113.7, junk, 10.0.0.2", "10.0.0.2"},
        {"127.0.0.1", "junk", "127.0.0.1"},
        {"127.0.0.1", "", "127.0.0.1"},
    };
    for (const Case& c : cases) {
        const std::string header = c.header ? c.header : "";
        EXPECT_EQ(clientAddress(c.peer, c.header ? &header : nullptr, proxies), c.client)
            << c.peer << " " << header;
    }
}

}  // namespace
}  // namespace scores
