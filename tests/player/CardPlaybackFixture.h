#pragma once
// The player's main window on a sound card with its own clock and buffer (ClockedSoundCard),
// for the tests that listen at the card and look at the real play window: the card starts
// before each test, the players leave it before it goes; the clips are sync clips.
#include "ClockedSoundCard.h"
#include "MonotonicMs.h"
#include "PlaybackFixture.h"
#include "SyncClip.h"

#include <QDir>
#include <QGuiApplication>
#include <memory>

class CardPlaybackTest : public PlaybackTest {
protected:
    explicit CardPlaybackTest(int bufferBytes = ClockedSoundCard::kBuffer85Ms,
                              ClockedSoundCard::Server server = ClockedSoundCard::Server::PulseAudio)
        : bufferBytes_(bufferBytes), server_(server)
    {
    }
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        if (!CardServerChosen(server_))
            GTEST_SKIP() << "PipeWire's card runs with TEST_SOUND_SERVER=pipewire";
        card = std::make_unique<ClockedSoundCard>(
            ClockedSoundCard::Setting{1.0, bufferBytes_, server_});
        ASSERT_EQ(card->error(), QString());
    }
    void TearDown() override
    {
        form.reset(); // its players leave the card before it goes
        card.reset();
    }
    void syncClip(const QString& name, double seconds, SyncClipKind kind)
    {
        ASSERT_EQ(MakeSyncClip(QDir(media()).filePath(name), seconds, kind), QString());
    }
    // Lets the fake clock keep pace with real time, in steps of a millisecond or two, until it
    // shows `until`. Returns when (MonotonicMs) it showed `mark`.
    double PaceClockUntil(const QTime& until, const QTime& mark)
    {
        const double startMs = MonotonicMs();
        const QDateTime start = clock.now();
        while (clock.now().time() < until) {
            QTest::qWait(1);
            const qint64 due = qint64(MonotonicMs() - startMs) - start.msecsTo(clock.now());
            if (due > 0)
                clock.advance(due);
        }
        return startMs + start.time().msecsTo(mark);
    }
    std::unique_ptr<ClockedSoundCard> card;

private:
    int bufferBytes_;
    ClockedSoundCard::Server server_;
};
