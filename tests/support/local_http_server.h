#pragma once
// A small HTTP server on 127.0.0.1 for the downloads of the program: each
// path answers with its body (200) or, when not served, 404; a silent server
// takes the request and never answers.
#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpServer;

class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit LocalHttpServer(QObject *parent = nullptr);
    // False when it cannot listen.
    bool start();
    // "http://127.0.0.1:<port>"
    QString address() const;

    void serve(const QString &path, const QByteArray &body) { files_[path] = body; }
    void set_silent(bool silent) { silent_ = silent; }
    // The paths asked for, in order.
    const QStringList &requests() const { return requests_; }

private:
    void answer();

    QTcpServer *server_ = nullptr;
    QMap<QString, QByteArray> files_;
    bool silent_ = false;
    QStringList requests_;
};
