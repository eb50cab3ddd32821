// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/phone/requestguard.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class PhoneHttpServer;
class PhoneService;

// The live page's server on the home network. It answers only the holder of
// the list's secret, and only with the page, the list's state and ticks
// (through a PhoneService); everything else gets the same plain 404. Listens
// only when asked and only on an address that PhoneAddress allows. What is
// big goes compressed to a phone that takes gzip.
class PhoneServer : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MaxBodyBytes = 16 * 1024;
    static constexpr int SecretBytes = 16;
    // Old addresses whose page is still offered to its phone.
    static constexpr int MaxRetired = 3;
    // Smaller answers go as they are.
    static constexpr qsizetype MinCompressedBytes = 1024;

    // Why an old address no longer reaches a list; its page says which.
    enum class Retirement { Replaced, TripFinished };

    // `service` is not owned and must outlive the server.
    explicit PhoneServer(PhoneService *service, QObject *parent = nullptr);
    ~PhoneServer() override;

    // Listens on address, on the port it had last time when that port is free
    // (so that a page already on a phone finds it again), else on any. On
    // false, *error says why and nothing listens.
    bool listen(const QHostAddress &address, QString *error = nullptr);
    // Stops listening and drops every open connection.
    void close();
    bool isListening() const;
    QHostAddress address() const;
    quint16 port() const;

    // The limits on a connection's time, from the next listen() on; the
    // defaults suit a phone on the home network.
    void setTimeouts(const GuardedTcpServer::Timeouts &timeouts);

    // The page's address: http://<address>:<port>/<secret>/. Empty while not
    // listening.
    QUrl pageUrl() const;
    // A new secret, for a new list: every address given out before answers
    // 404 from now on, but for the old page itself. A phone that reloads it
    // is given back the page it had last (never the new list), with words
    // that say why (the list was replaced, or its trip finished), so the
    // ticks it holds can still go home by Copy result; the page's own script
    // finds the list gone.
    void renewSecret(Retirement why = Retirement::Replaced);
    // The secret in pageUrl(), also while not listening.
    QByteArray secret() const;
    // The same list's page as before a restart: its secret again, and its
    // port tried first at the next listen(). False, changing nothing, for a
    // text that is not a secret as renewSecret() makes them, or port 0.
    bool restore(const QByteArray &secret, quint16 port);

signals:
    void listeningChanged(bool listening);
    // One request answered, with its status.
    void answered(int status);
    // A connection dropped: too big, too slow, or crowded out.
    void refused();

private:
    friend class PhoneHttpServer;
    struct Answer
    {
        int status = 404;
        QByteArray contentType;
        QByteArray body;
        QByteArray cacheControl = QByteArrayLiteral("no-store");
        // The same bytes are asked for again: worth keeping compressed.
        bool keep = false;
    };
    struct Retired
    {
        QByteArray secret;
        QByteArray page;
        Retirement why;
    };
    Answer answer(const QByteArray &method, const QByteArray &path, const QByteArray &host,
                  const QByteArray &origin, bool hasOrigin, const QByteArray &body);
    QByteArray authority() const;
    QByteArray gzipped(const QByteArray &body, bool keep);

    GuardedTcpServer::Timeouts m_timeouts;
    PhoneService *m_service;
    std::unique_ptr<PhoneHttpServer> m_http;
    GuardedTcpServer *m_tcp = nullptr; // owned by m_http once bound
    QByteArray m_secret;
    QHostAddress m_address;
    quint16 m_lastPort = 0;
    // The page last served under the current secret, and the old ones'.
    QByteArray m_servedPage;
    QList<Retired> m_retired;
    QByteArray m_kept;
    QByteArray m_keptGzip;
};
