#include "support/loopback_tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace tinselor::testing {
namespace {

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// A port nobody listens on now; the server takes it a moment later.
int freePort() {
    // Binding port 0 gets an ephemeral port, which is read back; the probe socket is then closed
    // so the server can bind the port, though another socket could take it in between.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    const bool bound = probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (probe >= 0) ::close(probe);
    if (!bound) throw std::runtime_error("no free port on the loopback");
    return ntohs(address.sin_port);
}

// connect succeeds only once something listens, and each probe connection is closed at once.
bool accepting(int port) {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(port);
    const bool connected = probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (probe >= 0) ::close(probe);
    return connected;
}

}  // namespace

LoopbackTlsServer::LoopbackTlsServer() : port_(freePort()) {
    const std::string folder = folder_.path().string();
    // Run through the shell from the folder, so key.pem and cert.pem land there; the certificate
    // lasts a day, its subjectAltName is the loopback IP, and its output is discarded.
    const std::string makeCertificate =
        "cd '" + folder +
        "' && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
        " -keyout key.pem -out cert.pem -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1"
        " >/dev/null 2>&1";
    if (std::system(makeCertificate.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");

    const std::string accept = "127.0.0.1:" + std::to_string(port_);
    server_ = ::fork();
    if (server_ < 0) throw std::runtime_error("could not start openssl s_server");
    // The child exits with 127 if it cannot enter the folder, cannot silence its output, or if
    // execlp returns.
    if (server_ == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(127);
        ::execlp("openssl", "openssl", "s_server", "-quiet", "-WWW", "-accept", accept.c_str(), "-cert", "cert.pem",
                 "-key", "key.pem", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Up to 500 tries 10 ms apart, about five seconds.
    for (int tries = 0; tries < 500 && !accepting(port_); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The destructor does not run when a constructor throws, so the child is killed and reaped
    // here.
    if (!accepting(port_)) {
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
        throw std::runtime_error("openssl s_server never listened");
    }
}

LoopbackTlsServer::~LoopbackTlsServer() {
    ::kill(server_, SIGTERM);
    ::waitpid(server_, nullptr, 0);
}

// The name is relative to the served folder; under -WWW the file is fetched at "/" followed by
// that name.
void LoopbackTlsServer::put(const std::string& name, const std::string& contents) const {
    std::ofstream(folder_.path() / name, std::ios::binary) << contents;
}

// The host is given apart from the fixed port; the certificate names only the IP 127.0.0.1.
std::string LoopbackTlsServer::url(const std::string& host, const std::string& path) const {
    return "https://" + host + ":" + std::to_string(port_) + path;
}

}  // namespace tinselor::testing
