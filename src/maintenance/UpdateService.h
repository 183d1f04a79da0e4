#pragma once
// What the new-version check needs besides its windows: the update service's addresses, the
// reading of its answers, the signature check of a downloaded setup program and its start.
//
// The service is asked over https only (plain http is accepted for the loopback address alone,
// where the tests run their local service). A downloaded setup program runs only when its
// detached Ed25519 signature ("versions/setup.sig") matches the public key of the settings.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

namespace vlt::maintenance::update {

// Settings: the service's base address (unset: no service, nothing is asked) and the public
// key the setup program is signed with (base64 of the 32 bytes of an Ed25519 key).
QString serviceSetting();    // "UpdateService"
QString publicKeySetting();  // "UpdatePublicKey"

// The address of an endpoint ("versions/current", "versions/files?cp=*.txt") on the base
// address; invalid when the base has no host or is no https address (http only on the loopback
// address).
QUrl endpointUrl(const QString& base, const QString& endpoint);
// Whether the service may be asked at that address (a redirect's target too): https, or http on
// the loopback address; a host and no user information.
bool isAllowedAddress(const QUrl& url);

// The server's version text is newer than the program's when, with its surrounding white space
// trimmed, it sorts after the program's text byte by byte (no reading of numbers; a prefix
// sorts first).
bool isNewerVersion(const QByteArray& serverText, const QString& programText);

// The expected number of bytes of a download from the service's file list: a count N and
// "<br/>", then N entries of a name and "<br/>" and a size in bytes and "<br/>"; the sum of
// the sizes. Empty when the count or a size is no whole number or a separator is missing.
std::optional<qint64> expectedBytes(const QByteArray& fileList);

// A setup body of this many bytes or fewer is no setup program and is dropped.
inline constexpr qsizetype kLeastSetupBytes = 1000;

enum class Signature { Valid, NoKey, Invalid };
// Checks the detached signature (its 64 bytes, or their base64 text) of the body against the
// public key (base64); NoKey when the key is unset or is no Ed25519 public key.
Signature checkSignature(const QByteArray& body, const QByteArray& signature, const QString& publicKeyBase64);

// Where the setup program is written: "Upgrade/Setup.exe" under the data root.
QString setupFolder();
QString setupPath();

// Starts a program detached, with an argument list (never through a shell), in the folder.
using Launcher = std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)>;
bool launch(const QString& program, const QStringList& arguments, const QString& folder);
// Replaces the starter (tests record what would have been started); empty restores QProcess.
void setLauncher(Launcher launcher);

}  // namespace vlt::maintenance::update
