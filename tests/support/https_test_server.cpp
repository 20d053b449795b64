/*
 * Runs an HTTPS server on the loopback address inside the test program, recording each request
 * that arrives whole and answering from a queue or with a standing response. The constructor makes
 * a key and a self-signed certificate, writes the certificate out for clients to trust, and starts
 * listening. One thread accepts connections and gives each its own worker, which serves a single
 * request. The mutex guards the requests, responses, connections, counters and stop flag; the
 * condition variable wakes both waiting tests and waiting workers. Closing wakes and joins all
 * threads, after which the server can reopen on the same port.
 */
#include "tests/support/https_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace Engine::Testing {
namespace {

// Takes the oldest entry off the calling thread's OpenSSL error queue, so call it once per
// failure, on the thread where the call failed.
std::string OpenSslFailure(std::string_view what) {
  char text[256];
  ERR_error_string_n(ERR_get_error(), text, sizeof text);
  return "test server: " + std::string(what) + ": " + text;
}

bool IsIpv4(const std::string& name) {
  in_addr address;
  return ::inet_pton(AF_INET, name.c_str(), &address) == 1;
}

// The certificate stands as both issuer and subject in the context, as it signs itself.
// X509_add_ext stores a copy, so the extension is freed on both paths; freeing null is allowed.
void AddExtension(X509* certificate, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  if (!extension || !X509_add_ext(certificate, extension, -1)) {
    X509_EXTENSION_free(extension);
    throw std::runtime_error(OpenSslFailure("cannot add a certificate extension"));
  }
  X509_EXTENSION_free(extension);
}

// A self-signed P-256 certificate for `names`, valid from an hour ago for a day: a client that
// is given it as its CA trusts the server, any other client refuses it.
X509* MakeCertificate(EVP_PKEY* key, const std::vector<std::string>& names) {
  X509* certificate = X509_new();
  unsigned char serial[8];
  RAND_bytes(serial, sizeof serial);
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate));
  BN_free(number);
  // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
  X509_set_version(certificate, 2);
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
  X509_set_pubkey(certificate, key);
  X509_NAME* subject = X509_get_subject_name(certificate);
  const std::string common = names.empty() ? "test server" : names.front();
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common.c_str()), -1,
                             -1, 0);
  // The issuer name is copied, so this comes after the subject is filled in; equal names mark the
  // certificate as self-issued.
  X509_set_issuer_name(certificate, subject);
  std::string alternatives;
  for (const std::string& name : names)
    alternatives += (alternatives.empty() ? "" : ",") + std::string(IsIpv4(name) ? "IP:" : "DNS:") + name;
  if (!alternatives.empty()) AddExtension(certificate, NID_subject_alt_name, alternatives);
  AddExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
  // The signature covers every field and extension, so nothing may change after this.
  if (!X509_sign(certificate, key, EVP_sha256())) {
    X509_free(certificate);
    throw std::runtime_error(OpenSslFailure("cannot sign the certificate"));
  }
  return certificate;
}

std::string_view Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 302:
      return "Found";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 408:
      return "Request Timeout";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return std::string(text);
}

// Empty input succeeds without a call, as SSL_write has no defined result for zero bytes. False
// means the connection failed, perhaps with part of the bytes sent.
bool WriteAll(SSL* ssl, std::string_view bytes) {
  while (!bytes.empty()) {
    const int written = SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size()));
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Reads the request line, the headers and a Content-Length body; false when the client went
// before the request was whole.
bool ReadRequest(SSL* ssl, HttpsTestRequest& request) {
  std::string data;
  char buffer[4096];
  std::size_t headerEnd;
  // The whole buffer is searched again after each read, since the blank line may be split between
  // two reads.
  while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
    const int count = SSL_read(ssl, buffer, sizeof buffer);
    if (count <= 0) return false;
    data.append(buffer, static_cast<std::size_t>(count));
  }
  // A view into `data`, which must not change while the lines are being cut from it.
  std::string_view head(data.data(), headerEnd);
  std::size_t lineEnd = head.find("\r\n");
  const std::string_view requestLine = head.substr(0, lineEnd);
  const std::size_t firstSpace = requestLine.find(' ');
  const std::size_t secondSpace = requestLine.find(' ', firstSpace + 1);
  if (firstSpace == std::string_view::npos || secondSpace == std::string_view::npos) return false;
  request.method = std::string(requestLine.substr(0, firstSpace));
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 6 - 3 - 1 = 2 characters
  // from 4 on, "/a".
  request.path = std::string(requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1));
  // `lineEnd` is the break before the next header. The head stops short of the blank line, so its
  // last header has no break after it and ends the loop.
  while (lineEnd != std::string_view::npos) {
    const std::size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string_view line = head.substr(start, lineEnd == std::string_view::npos ? head.npos : lineEnd - start);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    // Names are stored in lower case for the lookups below; a repeated header keeps its last
    // value.
    request.headers[Lower(std::string(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
  }
  std::size_t length = 0;
  if (auto found = request.headers.find("content-length"); found != request.headers.end())
    length = std::stoul(found->second);
  // A client that sends this header may hold its body back until the interim answer comes, so the
  // answer goes out before the body is read.
  if (auto found = request.headers.find("expect");
      found != request.headers.end() && Lower(found->second) == "100-continue")
    if (!WriteAll(ssl, "HTTP/1.1 100 Continue\r\n\r\n")) return false;
  // The read that completed the headers may have brought some of the body along. With the blank
  // line at 60 and 80 bytes read, 16 bytes of body are already here.
  request.body = data.substr(headerEnd + 4);
  while (request.body.size() < length) {
    const int count = SSL_read(ssl, buffer, sizeof buffer);
    if (count <= 0) return false;
    request.body.append(buffer, static_cast<std::size_t>(count));
  }
  request.received = std::chrono::steady_clock::now();
  return true;
}

}  // namespace

// The free functions accept null, so this also cleans up after a constructor that threw halfway.
struct HttpsTestServer::Tls {
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
  SSL_CTX* context = nullptr;
  ~Tls() {
    SSL_CTX_free(context);
    X509_free(certificate);
    EVP_PKEY_free(key);
  }
};

HttpsTestServer::HttpsTestServer(Options options) : folder_("https-test-server"), tls_(std::make_unique<Tls>()) {
  // A client that hangs up while the server writes would otherwise end the whole test program.
  ::signal(SIGPIPE, SIG_IGN);
  // Without its exit handler, as engine/web sets it up: set up after the worker pool, the handler
  // would run before the pool ends its workers and leave the workers' OpenSSL state behind.
  OPENSSL_init_ssl(OPENSSL_INIT_NO_ATEXIT, nullptr);

  tls_->key = EVP_EC_gen("P-256");
  if (!tls_->key) throw std::runtime_error(OpenSslFailure("cannot make a key"));
  tls_->certificate = MakeCertificate(tls_->key, options.certificateNames);
  tls_->context = SSL_CTX_new(TLS_server_method());
  if (!tls_->context || !SSL_CTX_use_certificate(tls_->context, tls_->certificate) ||
      !SSL_CTX_use_PrivateKey(tls_->context, tls_->key))
    throw std::runtime_error(OpenSslFailure("cannot set up TLS"));

  caFile_ = folder_.Path() / "ca.pem";
  FILE* pem = std::fopen(caFile_.c_str(), "w");
  if (!pem) throw std::runtime_error("test server: cannot write " + caFile_.string());
  const bool written = PEM_write_X509(pem, tls_->certificate) == 1;
  // The file is closed first, so that it is closed even after a failed write; an error that shows
  // only when the buffer is flushed is caught too.
  if (std::fclose(pem) != 0 || !written) throw std::runtime_error("test server: cannot write " + caFile_.string());

  port_ = options.port;
  // Last, because the threads it starts use the TLS context and the other members.
  Listen();
}

HttpsTestServer::HttpsTestServer() : HttpsTestServer(Options{}) {}

HttpsTestServer::~HttpsTestServer() { Close(); }

// Used by the constructor and by Reopen. On failure the descriptor goes back to -1, which Close
// and Reopen read as "not listening".
void HttpsTestServer::Listen() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port_);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listenFd_, 16) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    throw std::runtime_error("test server: cannot listen on port " + std::to_string(port_));
  }
  // With port 0 the system picks a free one. Keeping the real number lets Url name it and Reopen
  // bind it again.
  port_ = ntohs(address.sin_port);
  // Close leaves this true. It is cleared before the acceptor starts, which would otherwise leave
  // at its first connection.
  stopping_ = false;
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

// Does nothing when already closed, so the destructor may follow an explicit call. The flag is set
// before anything is woken, so that each woken thread sees it.
void HttpsTestServer::Close() {
  if (listenFd_ < 0) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (int fd : connections_) ::shutdown(fd, SHUT_RDWR);
  }
  changed_.notify_all();
  // On Linux this wakes the accept that blocks in the acceptor thread.
  ::shutdown(listenFd_, SHUT_RDWR);
  // The acceptor is the one thread that adds workers, so once it has ended the list can be walked
  // without the lock.
  acceptor_.join();
  ::close(listenFd_);
  listenFd_ = -1;
  // Joined without the mutex held: each worker needs it to take its connection off the list, and
  // would wait forever.
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

void HttpsTestServer::Reopen() {
  // Recorded requests, counters and queued responses carry over, as neither Close nor Listen
  // clears them.
  if (listenFd_ < 0) Listen();
}

std::string HttpsTestServer::Url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void HttpsTestServer::SetResponse(HttpsTestResponse response) {
  std::lock_guard lock(mutex_);
  response_ = std::move(response);
}

// Adds behind what is already queued. Each whole request takes one response; once the queue is
// empty, the standing one is given again and again.
void HttpsTestServer::QueueResponses(std::vector<HttpsTestResponse> responses) {
  std::lock_guard lock(mutex_);
  for (HttpsTestResponse& response : responses) queued_.push_back(std::move(response));
}

std::vector<HttpsTestRequest> HttpsTestServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

// Counts all requests since construction, so it returns at once if enough have already come; false
// means the time ran out.
bool HttpsTestServer::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

std::size_t HttpsTestServer::AbortedConnections() const {
  std::lock_guard lock(mutex_);
  return abortedConnections_;
}

// Counts failed handshakes and clients that left before their request was whole, not those that
// hung up later.
bool HttpsTestServer::WaitForAbortedConnections(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return abortedConnections_ >= count; });
}

HttpsTestResponse HttpsTestServer::NextResponse() {
  std::lock_guard lock(mutex_);
  if (queued_.empty()) return response_;
  HttpsTestResponse next = std::move(queued_.front());
  queued_.pop_front();
  return next;
}

void HttpsTestServer::AcceptLoop() {
  for (;;) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    // Taken after the accept, which may block for long. Close sets the flag under the same lock,
    // so a new connection is either listed in time to be shut down or closed here.
    std::lock_guard lock(mutex_);
    if (stopping_) {
      if (fd >= 0) ::close(fd);
      return;
    }
    if (fd < 0) continue;
    // Listed before its worker can take the lock, because Serve erases the entry without checking
    // that it was found.
    connections_.push_back(fd);
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
}

void HttpsTestServer::Serve(int fd) {
  SSL* ssl = SSL_new(tls_->context);
  SSL_set_fd(ssl, fd);
  bool answered = false;
  // A client that refuses the certificate fails the handshake and is counted here, with no request
  // recorded.
  if (HttpsTestRequest request; SSL_accept(ssl) != 1 || !ReadRequest(ssl, request)) {
    std::lock_guard lock(mutex_);
    ++abortedConnections_;
  } else {
    {
      std::lock_guard lock(mutex_);
      // Recorded before the response is chosen, so a test can see the request while its answer is
      // delayed or never comes.
      requests_.push_back(std::move(request));
    }
    changed_.notify_all();
    const HttpsTestResponse response = NextResponse();
    switch (response.kind) {
      case HttpsTestResponse::Kind::Answer:
        if (response.delay > std::chrono::milliseconds::zero()) {
          std::unique_lock lock(mutex_);
          // The wait is the delay itself: running out of time gives false and the answer is sent,
          // while a stop gives true and leaves the switch unanswered.
          if (changed_.wait_for(lock, response.delay, [&] { return stopping_; })) break;
        }
        answered = WriteAll(
            ssl, "HTTP/1.1 " + std::to_string(response.status) + " " + std::string(Reason(response.status)) +
                     "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(response.body.size()) +
                     "\r\nConnection: close\r\n\r\n" + response.body);
        break;
      case HttpsTestResponse::Kind::Hang: {
        std::unique_lock lock(mutex_);
        // Holds the connection open without a byte of answer until the server closes.
        changed_.wait(lock, [&] { return stopping_; });
        break;
      }
      case HttpsTestResponse::Kind::Close:
        break;
    }
  }
  // Wakes the tests that wait for aborted connections, whose counter was raised above without a
  // notification.
  changed_.notify_all();
  // Says goodbye in TLS only after a complete answer; in the other cases the client sees the
  // connection just end.
  if (answered) SSL_shutdown(ssl);
  // SSL_set_fd leaves the socket with the caller, so freeing this does not close it.
  SSL_free(ssl);
  // Off the list before the close, so that a stop never shuts down a number reused meanwhile.
  {
    std::lock_guard lock(mutex_);
    connections_.erase(std::find(connections_.begin(), connections_.end(), fd));
  }
  ::close(fd);
}

}  // namespace Engine::Testing
