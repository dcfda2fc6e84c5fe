#pragma once
// A sound card with a clock of its own, for tests and benchmarks of sound against picture.
//
// It is a private PulseAudio server (own runtime and home folders, own socket, no autospawn)
// whose only sink is module-pipe-sink with use_system_clock_for_timing=no, writing into a FIFO.
// The FIFO's buffer is the card's output buffer (kBuffer85Ms: 16 KiB, kBuffer341Ms: 64 KiB of
// 48 kHz stereo S16). A reader thread drains it at `rate` times 48 kHz of CLOCK_MONOTONIC, as a
// card whose crystal runs that far off would (0.9995: 500 ppm slow), and places each sample at
// the moment the card plays it; when the FIFO runs dry the card plays silence and its time goes
// on. The server only writes while a stream plays.
//
// With `server = Server::PipeWire` the sound server the players see is PipeWire's PulseAudio
// server instead, on this card (PipeWireServer.h): PULSE_SERVER and server() name it, a stall
// stops pipewire and pipewire-pulse, and the PulseAudio server above is the card's hardware.
//
// Use:
//     ClockedSoundCard card({.rate = 1.0005, .bufferBytes = ClockedSoundCard::kBuffer85Ms});
//     ASSERT_EQ(card.error(), QString());
//     // PULSE_SERVER names the card while it lives: open the players after this line, and
//     // let them go before the card does. The null sink of scripts/test.sh is left alone.
//     ... play; card.stallServer(300) stops the server for 300 ms meanwhile ...
//     card.beepOnsets();       // when each beep began at the card (MonotonicMs)
//     card.firstSoundAfter(t); card.lastSoundBefore(t); card.silenceMsBetween(t1, t2);
// Two cards may run at once (the benchmark's player and its floor): PULSE_SERVER names the one
// made last until it goes; a pulsesink given the other's server() as its "server" plays there.
// With ScreenFlashes (the picture) and SyncOffsets (the pairing) this gives sound against
// picture; MakeSyncClip makes the clips. tests/platform/media/av_sync_world_xtest.cpp shows
// GStreamer's plain playbin on it.
#include "PipeWireServer.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class ClockedSoundCard {
public:
    static constexpr int kRate = 48000;         // frames a second, nominal
    static constexpr int kBuffer85Ms = 16384;   // FIFO sizes, bytes
    static constexpr int kBuffer341Ms = 65536;
    static constexpr int kLevel = 4000;         // a sample this loud is sound (the clips: 16384)

    enum class Server { PulseAudio, PipeWire }; // the sound server the players use

    struct Setting {
        double rate = 1.0;               // the card's speed against CLOCK_MONOTONIC
        int bufferBytes = kBuffer85Ms;   // the FIFO's size (a power of two, 4 KiB or more)
        Server server = Server::PulseAudio;
        // Whether the card keeps what it played for the questions below (96 kB a second of
        // play, in this process): a benchmark of the player's memory over hours asks none.
        bool records = true;
    };
    // PipeWire when the environment variable `variable` says "pipewire", else PulseAudio.
    static Server serverFromEnvironment(const char* variable);

    explicit ClockedSoundCard(Setting setting);
    ~ClockedSoundCard();
    ClockedSoundCard(const ClockedSoundCard&) = delete;
    ClockedSoundCard& operator=(const ClockedSoundCard&) = delete;

    QString error() const { return error_; } // why the card did not start; empty when it runs
    QByteArray server() const { return server_; } // its PULSE_SERVER
    int bufferBytes() const { return bufferBytes_; } // as the kernel set it

    // Stops the sound server (SIGSTOP) for `ms` from now, as a server that stalls; returns at
    // once. One stall at a time.
    void stallServer(int ms);

    // What the card played, times in MonotonicMs. Sound is a sample of kLevel or more.
    double firstSoundAfter(double fromMs) const;   // -1: none
    double lastSoundBefore(double beforeMs) const; // -1: none
    // The starts of sound after at least `quietMs` of silence: the beeps of a sync clip.
    std::vector<double> beepOnsets(double quietMs = 500) const;
    // The silences of `shortestMs` or longer between the two times, added up: a tone played
    // from `fromMs` to `toMs` with a pause has the pause's.
    double silenceMsBetween(double fromMs, double toMs, double shortestMs = 5) const;
    // Frames the card played from silence (the FIFO ran dry) since `fromMs`.
    long long starvedFramesAfter(double fromMs) const;
    // Each silence of `shortestMs` or longer between the two times: when it began and ended.
    struct Silence {
        double fromMs;
        double toMs;
    };
    std::vector<Silence> silencesBetween(double fromMs, double toMs, double shortestMs) const;
    // The loudest sample of every `stepMs` from `fromMs` on, up to `toMs`: the sound in outline,
    // which tells apart sounds played at different levels.
    std::vector<int> peaksBetween(double fromMs, double toMs, double stepMs) const;

private:
    bool startServer();
    void drain();
    double timeOf(long long frame) const { return start_ + frame * 1000.0 / (kRate * rate_); }
    long long frameAt(double ms) const { return (long long)((ms - start_) * kRate * rate_ / 1000.0); }

    QTemporaryDir dir_;
    QString error_;
    QByteArray server_;
    QByteArray previousServer_;
    bool hadServer_ = false;
    double rate_ = 1.0;
    bool records_ = true;
    int bufferBytes_ = 0;
    int fifo_ = -1;
    int serverPid_ = -1;
    std::unique_ptr<PipeWireServer> pipeWire_;
    std::vector<int> stalled_; // what stallServer() stops
    double start_ = 0; // MonotonicMs of frame 0
    std::atomic<bool> stop_{false};
    std::thread reader_;
    std::thread staller_;
    mutable std::mutex mutex_;
    std::vector<int16_t> played_;  // one mono sample a frame, silence included
    std::vector<long long> starved_; // silences the card played: first frame, count, ...
};

// Whether the tests run a card on `server`: PulseAudio always; PipeWire only when
// TEST_SOUND_SERVER=pipewire chooses it, for PipeWire on its card now and then stops taking
// sound for good (its device runs its timer but the graph no longer runs a cycle), about one
// run in ten after a stall of the server, seldom without: too often for every run of the suite.
inline bool CardServerChosen(ClockedSoundCard::Server server)
{
    return server == ClockedSoundCard::Server::PulseAudio
        || ClockedSoundCard::serverFromEnvironment("TEST_SOUND_SERVER") == server;
}
