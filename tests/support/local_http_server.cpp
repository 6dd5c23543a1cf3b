/*
 * Answers HTTP requests on this machine from bodies held in memory. Each connection gathers its
 * bytes until the request's header is complete; then the path is recorded and looked up, and the
 * reply closes the connection. The address is of use only after a successful start, which settles
 * the port.
 */
#include "local_http_server.h"

#include <QTcpServer>
#include <QTcpSocket>

LocalHttpServer::LocalHttpServer(QObject *parent) : QObject(parent), server_(new QTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, &LocalHttpServer::answer);
}

bool LocalHttpServer::start()
{
    // Port 0 lets the system pick a free port, which address() reads back.
    return server_->listen(QHostAddress::LocalHost, 0);
}

QString LocalHttpServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_->serverPort());
}

void LocalHttpServer::answer()
{
    while (QTcpSocket *socket = server_->nextPendingConnection()) {
        // Shared with the lambda, which runs for each arriving chunk after this call has returned.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n"))
                return;
            // "GET /a.bin HTTP/1.1" gives "/a.bin"; value(1) gives an empty path where there is no
            // second word.
            const QString path = QString::fromLatin1(request->split(' ').value(1));
            requests_ << path;
            if (silent_)
                return;
            const bool found = files_.contains(path);
            const QByteArray body = found ? files_.value(path) : QByteArray("not found");
            QByteArray head = found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
            head += "Content-Type: application/octet-stream\r\nContent-Length: " + QByteArray::number(body.size()) +
                    "\r\nConnection: close\r\n\r\n";
            socket->write(head + body);
            socket->disconnectFromHost();
        });
    }
}
