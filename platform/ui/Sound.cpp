/*
 * Checks a file's header on the calling thread, notes its path under a mutex, and leaves the
 * playing to one shared QSoundEffect used on the application's thread. Calls from other threads
 * are queued there, so PlaySoundFile can return true before playback begins. The noted path
 * therefore tells what was last requested, not what can be heard.
 */
#include "platform/ui/Sound.h"

#include "platform/ui/Internal.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

#include <mutex>

namespace ui {
namespace {

std::mutex g_SoundMutex;
std::string g_StartedSound;

bool SoundLooksLikeWave(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(12);
    // Bytes 4 to 7 hold the RIFF size and are not compared; a file shorter than 12 bytes fails
    // here.
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

// The effect belongs to the application object, so it goes with it.
QSoundEffect& SoundPlayer() {
    static QPointer<QSoundEffect> effect;
    // The QPointer turns null when the application object deletes the effect, so a later call
    // makes a new one.
    if (!effect) effect = new QSoundEffect(QCoreApplication::instance());
    return *effect;
}

template <class F>
void SoundOnGuiThread(F&& work) {
    QCoreApplication* app = QCoreApplication::instance();
    if (QThread::currentThread() == app->thread())
        work();
    else
        QMetaObject::invokeMethod(app, std::forward<F>(work), Qt::QueuedConnection);
}

} // namespace

bool PlaySoundFile(const std::string& path) {
    detail::EnsureApplication();
    const QString file = QString::fromStdString(path);
    if (!SoundLooksLikeWave(file)) return false;
    {
        std::lock_guard lock(g_SoundMutex);
        g_StartedSound = path;
    }
    // `file` is captured by value because queued work may run after this function has returned.
    SoundOnGuiThread([file] {
        QSoundEffect& effect = SoundPlayer();
        effect.stop();
        effect.setSource(QUrl::fromLocalFile(file));
        effect.play();
    });
    return true;
}

void StopSound() {
    {
        std::lock_guard lock(g_SoundMutex);
        g_StartedSound.clear();
    }
    if (!QCoreApplication::instance()) return;
    SoundOnGuiThread([] { SoundPlayer().stop(); });
}

std::string GetStartedSound() {
    std::lock_guard lock(g_SoundMutex);
    return g_StartedSound;
}

} // namespace ui
