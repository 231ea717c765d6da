// A small HTTP server for tests, on 127.0.0.1 only, answering from a table of
// paths. It runs on the thread that made it: the code under test must run the
// event loop while it waits (as the program's web requests do), or the test
// must run it. Each answer can come late, be garbage, break off early or
// never come.
#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace zorva::testing {

class HttpTestServer : public QObject {
 public:
  enum class Mode {
    Normal,      // status line, headers and the whole body
    Garbage,     // bytes that are no HTTP reply, then the connection closes
    CloseEarly,  // headers announce more body than is sent, then the connection closes
    Silent,      // the request is read and never answered
  };
  struct Answer {
    QByteArray body;
    int status = 200;
    Mode mode = Mode::Normal;
    int delayMs = 0;
    QByteArray contentType = "text/plain";
  };
  struct Request {
    QByteArray method, path, body;
    QHash<QByteArray, QByteArray> headers;  // names in lower case
  };

  HttpTestServer() {
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
    server_.listen(QHostAddress::LocalHost, 0);
  }

  // "http://127.0.0.1:PORT"
  QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  void answer(const QByteArray& path, const Answer& answer) { answers_[path] = answer; }
  const QList<Request>& requests() const { return requests_; }
  QList<QByteArray> paths() const {
    QList<QByteArray> list;
    for (const Request& r : requests_) list.append(r.path);
    return list;
  }

 private:
  void read(QTcpSocket* socket) {
    QByteArray& data = pending_[socket];
    data += socket->readAll();
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0) return;
    Request request;
    const QList<QByteArray> lines = data.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const qsizetype colon = lines[i].indexOf(':');
      if (colon > 0) request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (data.size() < end + 4 + length) return;
    request.body = data.mid(end + 4, length);
    pending_.remove(socket);
    requests_.append(request);
    const Answer reply = answers_.value(request.path, Answer{"not here", 404});
    QPointer<QTcpSocket> guarded(socket);
    auto send = [guarded, reply] {
      if (guarded) write(guarded, reply);
    };
    if (reply.delayMs > 0) {
      QTimer::singleShot(reply.delayMs, this, send);
    } else {
      send();
    }
  }

  static void write(QTcpSocket* socket, const Answer& reply) {
    switch (reply.mode) {
      case Mode::Silent: return;
      case Mode::Garbage: {
        static constexpr char kGarbage[] = "\x01\x02garbage\xff\xfe no reply here\r\n\r\n";
        socket->write(kGarbage, sizeof kGarbage - 1);
      }
        socket->disconnectFromHost();
        return;
      case Mode::Normal:
      case Mode::CloseEarly: {
        const qsizetype announced = reply.body.size() + (reply.mode == Mode::CloseEarly ? 100 : 0);
        socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + (reply.status == 200 ? " OK" : " Error") +
                      "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: " +
                      QByteArray::number(announced) + "\r\nConnection: close\r\n\r\n" + reply.body);
        socket->disconnectFromHost();
        return;
      }
    }
  }

  QTcpServer server_;
  QHash<QByteArray, Answer> answers_;
  QHash<QTcpSocket*, QByteArray> pending_;
  QList<Request> requests_;
};

}  // namespace zorva::testing
