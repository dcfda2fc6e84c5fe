#pragma once
// PipeWire with its PulseAudio server, private to a folder, whose only sink is a sound card
// given as a PulseAudio server (ClockedSoundCard's): the sink is an ALSA device node that
// drives PipeWire's graph, and the device is ALSA's PulseAudio plug-in playing on that card.
// So the graph runs at the card's pace and PipeWire learns the card's latency from the device,
// as with a card of its own. (PipeWire's own pipe sink, module-pipe-tunnel, and the
// module-pipe-sink of its PulseAudio server, which loads the same module, run on the system
// clock in PipeWire 0.3.65 and drop what the FIFO cannot take: no card with a clock of its own.)
//
// Processes: a session bus (the session manager gives up without one), pipewire,
// wireplumber (its devices monitors off: the card is the only sink), pipewire-pulse.
#include <QByteArray>
#include <QString>
#include <vector>

class PipeWireServer {
public:
    // Starts in `folder` (which must exist and stay); `card` is the card's PULSE_SERVER,
    // `cardLatencyNs` what the card holds beyond the device's buffer (its FIFO): the device
    // states it as its own latency, as a driver states the latency of its card's FIFO.
    PipeWireServer(const QString& folder, const QByteArray& card, long long cardLatencyNs);
    ~PipeWireServer();
    PipeWireServer(const PipeWireServer&) = delete;
    PipeWireServer& operator=(const PipeWireServer&) = delete;

    QString error() const { return error_; } // empty when the server runs with the card as its sink
    QByteArray server() const { return server_; } // its PULSE_SERVER
    // The processes that make up the sound server proper (pipewire, pipewire-pulse): what a
    // stall of the server stops.
    std::vector<int> serverPids() const { return {pipewirePid_, pulsePid_}; }

private:
    bool writeConfiguration(const QByteArray& card, long long cardLatencyNs);
    bool waitForCardAsDefault();

    QString folder_;
    QString error_;
    QByteArray server_;
    int busPid_ = -1;
    int pipewirePid_ = -1;
    int sessionPid_ = -1;
    int pulsePid_ = -1;
};
