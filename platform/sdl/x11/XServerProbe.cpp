#include "platform/sdl/x11/XServerProbe.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

XServerProbe::Result refused(const std::string &reason, bool lasting = false)
{
    return {XServerProbe::Outcome::refused, reason, lasting};
}

std::string reasonOf(int error)
{
    return error == ECONNREFUSED ? "connection refused" : std::strerror(error);
}

// A connected socket, or the connection's error (errno's value) with no socket.
struct Connection {
    int fd = -1;
    int error = 0;
};

// Connects without blocking and waits for the connection until the deadline.
Connection connectTo(int family, const sockaddr *address, socklen_t length, Clock::time_point deadline)
{
    int fd = socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {-1, errno};
    if (connect(fd, address, length) == 0)
        return {fd, 0};
    int error = errno;
    if (error == EINPROGRESS) {
        pollfd out{fd, POLLOUT, 0};
        int ready = poll(&out, 1, msLeft(deadline));
        socklen_t size = sizeof error;
        if (ready == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
            return {fd, 0};
        if (ready == 0)
            error = ETIMEDOUT;
    }
    close(fd);
    return {-1, error};
}

Connection connectUnix(const std::string &path, bool abstract, Clock::time_point deadline)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::size_t offset = abstract ? 1 : 0; // an abstract name starts with a NUL
    if (path.size() + offset >= sizeof address.sun_path)
        return {-1, ENAMETOOLONG};
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return connectTo(AF_UNIX, reinterpret_cast<sockaddr *>(&address), length, deadline);
}

Connection connectTcp(const std::string &host, int port, Clock::time_point deadline)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    std::string service = std::to_string(port);
    int looked = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (looked != 0)
        return {-1, looked == EAI_SYSTEM ? errno : EHOSTUNREACH};
    Connection connection{-1, ECONNREFUSED};
    for (addrinfo *each = found; each && connection.fd < 0; each = each->ai_next)
        connection = connectTo(each->ai_family, each->ai_addr, each->ai_addrlen, deadline);
    freeaddrinfo(found);
    return connection;
}

bool isSocket(const std::string &path, bool &exists)
{
    struct stat status {};
    exists = stat(path.c_str(), &status) == 0;
    return exists && S_ISSOCK(status.st_mode);
}

// Reads exactly `size` bytes before the deadline; false when the server closed the
// connection (`closed`) or did not send them in time.
bool readAll(int fd, unsigned char *into, std::size_t size, Clock::time_point deadline, bool &closed)
{
    std::size_t got = 0;
    while (got < size) {
        pollfd in{fd, POLLIN, 0};
        if (poll(&in, 1, msLeft(deadline)) != 1)
            return false;
        ssize_t n = recv(fd, into + got, size - got, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            closed = true;
            return false;
        }
        if (n > 0)
            got += static_cast<std::size_t>(n);
    }
    return true;
}

// The X handshake on a connected socket: a connection setup with no authorisation, and
// the first eight bytes of the server's answer (its status, then a refusal's length).
XServerProbe::Result handshake(int fd, Clock::time_point deadline)
{
    const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0}; // LSB first, protocol 11.0
    if (send(fd, setup, sizeof setup, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof setup))
        return refused("the server closed the connection");
    unsigned char head[8];
    bool closed = false;
    if (!readAll(fd, head, sizeof head, deadline, closed))
        return closed ? refused("the server closed the connection") : XServerProbe::Result{XServerProbe::Outcome::silent, "", false};
    if (head[0] != 0)
        return {XServerProbe::Outcome::answered, "", false}; // accepted, or asked to authenticate
    std::string text(head[1], '\0');
    if (!text.empty() && !readAll(fd, reinterpret_cast<unsigned char *>(text.data()), text.size(), deadline, closed))
        text.clear();
    // A full server says so; any other refusal (no authorisation given here) is the
    // server answering, and Xlib, with the credentials, decides.
    if (text.find("Maximum number of clients") != std::string::npos)
        return refused("too many clients");
    return {XServerProbe::Outcome::answered, "", false};
}

// The socket's connection for a display name, or the reason there is none.
struct Target {
    enum class Kind { local, path, tcp } kind = Kind::local;
    std::string host, path;
    int number = 0;
};

std::optional<Target> parse(const std::string &display, XServerProbe::Result &failure)
{
    Target target;
    // A path to the server's socket itself, as Xlib takes it: the whole name, or the name
    // with a screen number after its last dot.
    if (!display.empty() && display[0] == '/') {
        bool exists = false;
        std::string withoutScreen = display.substr(0, display.rfind('.'));
        if (isSocket(display, exists) || (!exists && isSocket(withoutScreen, exists))) {
            target.kind = Target::Kind::path;
            target.path = isSocket(display, exists) ? display : withoutScreen;
            return target;
        }
        // "/path/to/file:0", a socket's path with a display number after it: Xlib opens no
        // such name, and a file there that is no socket is the likely mistake.
        std::string beforeColon = display.substr(0, display.rfind(':'));
        if (!isSocket(beforeColon, exists) && exists) {
            failure = refused("not a socket", true);
            return std::nullopt;
        }
    }
    std::string name = display, protocol;
    std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) {
        protocol = name.substr(0, slash);
        name.erase(0, slash + 1);
    }
    std::size_t colon = name.rfind(':');
    if (colon == std::string::npos || colon + 1 >= name.size()) {
        failure = refused("no display number in the name", true);
        return std::nullopt;
    }
    std::string number = name.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string::npos) {
        failure = refused("no display number in the name", true);
        return std::nullopt;
    }
    target.number = std::stoi(number);
    target.host = name.substr(0, colon);
    if (!target.host.empty() && target.host.back() == ':') {
        failure = refused("DECnet displays are not supported", true);
        return std::nullopt;
    }
    bool tcpProtocol = protocol == "tcp" || protocol == "inet" || protocol == "inet6";
    if (!protocol.empty() && protocol != "unix" && !tcpProtocol) {
        failure = refused("no such protocol \"" + protocol + "\"", true);
        return std::nullopt;
    }
    if (protocol == "unix" || (!tcpProtocol && (target.host.empty() || target.host == "unix")))
        target.kind = Target::Kind::local;
    else
        target.kind = Target::Kind::tcp;
    return target;
}

} // namespace

XServerProbe::Result XServerProbe::probe(const std::string &display, int timeoutMs)
{
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    Result failure;
    std::optional<Target> target = parse(display, failure);
    if (!target)
        return failure;

    Connection connection;
    std::string socketFile;
    switch (target->kind) {
    case Target::Kind::path:
        socketFile = target->path;
        connection = connectUnix(socketFile, false, deadline);
        break;
    case Target::Kind::tcp:
        connection = connectTcp(target->host, 6000 + target->number, deadline);
        break;
    case Target::Kind::local: {
        // As Xlib tries them: the abstract socket, the socket file, then TCP on this host
        // when no protocol was named.
        socketFile = "/tmp/.X11-unix/X" + std::to_string(target->number);
        connection = connectUnix(socketFile, true, deadline);
        if (connection.fd < 0) {
            Connection file = connectUnix(socketFile, false, deadline);
            if (file.fd >= 0 || connection.error != ECONNREFUSED)
                connection = file;
        }
        if (connection.fd < 0 && target->host.empty()) {
            Connection tcp = connectTcp("localhost", 6000 + target->number, deadline);
            if (tcp.fd >= 0)
                connection = tcp;
        }
        break;
    }
    }
    if (connection.fd < 0) {
        bool exists = false;
        if (!socketFile.empty() && !isSocket(socketFile, exists) && exists)
            return refused("not a socket", true);
        if (connection.error == ETIMEDOUT)
            return {Outcome::silent, "", false};
        if (connection.error == EAGAIN)
            return refused("the server takes no more connections now");
        return refused(reasonOf(connection.error));
    }
    Result result = handshake(connection.fd, deadline);
    close(connection.fd);
    return result;
}
