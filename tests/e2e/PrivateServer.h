#pragma once
#include <string>

// An X server of a test's own, started through tests/with-xvfb with extra server
// arguments and optionally a screen of its own size ("WIDTHxHEIGHTxDEPTH"), and stopped
// (with the script, which stops the server) when it goes. In the suite's openbox run
// openbox manages it too, as with-xvfb reads that from the environment.
class PrivateServer {
public:
    explicit PrivateServer(const std::string &serverArgs, const std::string &screen = "");
    ~PrivateServer();
    PrivateServer(const PrivateServer &) = delete;
    PrivateServer &operator=(const PrivateServer &) = delete;

    // The X server's own process (the script's child), for a test to stop and resume;
    // -1 when unknown.
    int serverProcess() const;

    std::string display; // e.g. ":3"; empty when the server did not start

private:
    int pid = -1;
    int hold = -1;
};
