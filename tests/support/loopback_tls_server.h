#pragma once
#include <sys/types.h>

#include <string>

#include "support/temp_dir.h"

namespace tinselor::testing {

// openssl's own test server on 127.0.0.1, with a certificate made for this run and trusted by
// nobody else: a GET of "/NAME" is answered with the file NAME written by put(). Nothing here
// ever talks to another address.
class LoopbackTlsServer {
public:
    // Throws std::runtime_error when the openssl program cannot make the certificate or serve.
    LoopbackTlsServer();
    ~LoopbackTlsServer();
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    void put(const std::string& name, const std::string& contents) const;
    // The host is "127.0.0.1", the one name the certificate holds.
    std::string url(const std::string& host, const std::string& path) const;
    // The certificate, as a PEM file a client can be told to trust.
    std::string certificate() const { return (folder_.path() / "cert.pem").string(); }

private:
    TempDir folder_;
    int port_ = 0;
    pid_t server_ = -1;
};

}  // namespace tinselor::testing
