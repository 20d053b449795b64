#pragma once
// An HTTPS server for tests of the engine's network clients. It listens on 127.0.0.1 in its own
// threads with a self-signed certificate made at start-up (its PEM is CaFile(), for the client's
// CA option), answers each request with the next programmed response and records every request.
// One request per connection: each answer closes it. Bodies are read by Content-Length only.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

namespace Engine::Testing {

struct HttpsTestRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string body;
  std::chrono::steady_clock::time_point received;
};

struct HttpsTestResponse {
  enum class Kind {
    Answer,  // status and body
    Hang,    // reads the request and never answers, until the server stops
    Close,   // reads the request and closes the connection without a word
  };
  Kind kind = Kind::Answer;
  int status = 200;
  std::string body;
  /// An answer waits this long after the request was read, as a slow server's does (cut short
  /// when the server stops).
  std::chrono::milliseconds delay{0};
};

class HttpsTestServer {
 public:
  struct Options {
    /// 0: a free port the system chooses.
    uint16_t port = 0;
    /// The names the certificate is for; those that read as IPv4 addresses become IP names.
    std::vector<std::string> certificateNames = {"localhost", "127.0.0.1"};
  };

  /// Starts listening at once. Throws std::runtime_error when the port cannot be had or the
  /// certificate cannot be made, which fails the test that wanted the server.
  explicit HttpsTestServer(Options options);
  HttpsTestServer();
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  uint16_t Port() const { return port_; }
  /// "https://127.0.0.1:<port><path>".
  std::string Url(std::string_view path) const;
  /// The certificate as PEM, in a file of the server's own temporary folder.
  const std::filesystem::path& CaFile() const { return caFile_; }

  /// Stops listening, ends every connection (hanging ones too) and joins every thread: a client
  /// finds the port closed. Nothing happens when already closed.
  void Close();
  /// Listens again on the same port with the same certificate, as a server that comes back.
  /// Throws std::runtime_error when the port was taken meanwhile.
  void Reopen();

  /// The answer to every request once the queued ones are used up; 200 with an empty body at first.
  void SetResponse(HttpsTestResponse response);
  /// Answers for the next requests, one each, in order.
  void QueueResponses(std::vector<HttpsTestResponse> responses);

  /// Every request read so far, oldest first.
  std::vector<HttpsTestRequest> Requests() const;
  /// Waits until `count` requests were read or `timeout` passed; returns whether they were.
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
  /// Connections that ended before a whole request was read: a failed TLS handshake, or a client
  /// that refused the certificate once it had it.
  std::size_t AbortedConnections() const;
  bool WaitForAbortedConnections(std::size_t count, std::chrono::milliseconds timeout) const;

 private:
  struct Tls;
  void Listen();
  void AcceptLoop();
  void Serve(int fd);
  HttpsTestResponse NextResponse();

  TempFolder folder_;
  std::filesystem::path caFile_;
  std::unique_ptr<Tls> tls_;
  int listenFd_ = -1;
  uint16_t port_ = 0;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stopping_ = false;
  std::deque<HttpsTestResponse> queued_;
  HttpsTestResponse response_;
  std::vector<HttpsTestRequest> requests_;
  std::size_t abortedConnections_ = 0;
  std::vector<int> connections_;  // open sockets, shut down on stop so that their reads end
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace Engine::Testing
