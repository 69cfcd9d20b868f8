#pragma once
// The PC speaker as the game sees it: the background note queue with its music-string parser,
// square tones, the speaker port, held interrupts and the 1-bit speaker stream. Everything that
// sounds is recorded on one timeline in virtual time; backends render that timeline (the desktop
// into the audio device, the headless backend into a WAV file).
//
// Nothing here advances time: each call is told the current virtual time and answers with the
// time at which the caller may go on (a full queue or a foreground tone makes it wait).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

#include "pc/music_string.h"
#include "pc/sound_timeline.h"
#include "pc/virtual_time.h"

namespace pimu {

class Sound {
 public:
  // Notes and rests the background queue holds, the sounding one included.
  static constexpr int kQueueCapacity = 32;
  // The lowest tone the speaker is asked for; lower ones keep their time but stay silent.
  static constexpr double kLowestHertz = 37;
  // The value of port 0x61 at start: speaker disconnected, tone generator gated off.
  static constexpr int kStartPort = 0x30;

  Sound() = default;
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Plays a music string ("MB" queues in the background and returns at once unless the queue is
  // full). Tempo, octave and default length carry over to the next string. Returns when the
  // caller may go on.
  VirtualTime PlayMusic(VirtualTime now, std::string_view text);
  // Square tone, ticks at 18.2 a second. Joins the queue; outside background mode it first waits
  // until earlier sounds have ended and then for its own length.
  VirtualTime SoundTone(VirtualTime now, double hertz, double ticks);
  // Notes and rests still queued or sounding; 0 when silent.
  int QueuedNotes(VirtualTime now) const;

  // Port 0x61: bit 0 gates the tone generator, bit 1 connects the speaker. With bit 0 clear,
  // bit 1 drives the speaker line directly. Reads give back the last value written.
  int ReadSpeakerPort() const { return port_; }
  void WriteSpeakerPort(VirtualTime now, int value);

  // While held, the queue stands still and a sounding note is cut.
  void HoldInterrupts(VirtualTime now);
  void ReleaseInterrupts(VirtualTime now);
  bool InterruptsHeld() const { return held_; }

  // count bytes of 1-bit samples, least significant bit first, each bit lasting bitPeriod,
  // starting at now. 1 drives the cone high. Like the player routine it ends by disconnecting
  // the speaker: the line is low afterwards and the port reads with bits 0 and 1 clear.
  void PlayBits(VirtualTime now, const std::uint8_t* data, std::size_t count,
                VirtualTime bitPeriod);

  // What the backends render.
  SoundTimeline& Timeline() { return timeline_; }
  const SoundTimeline& Timeline() const { return timeline_; }
  // Tempo, octave, length and mode left by the last music string.
  const MusicState& Music() const { return music_; }

 private:
  // One note, rest or tone in the queue, in the queue's own time (see QueueTime).
  struct Queued {
    VirtualTime start = 0;
    VirtualTime end = 0;       // the entry leaves the queue
    VirtualTime soundEnd = 0;  // the tone stops (start when silent)
    double hertz = 0;
  };

  // The queue's clock: while interrupts are held it stands at the moment of the hold.
  VirtualTime QueueTime(VirtualTime now) const { return held_ ? heldSince_ : now; }
  void DropPlayed(VirtualTime queueNow);
  // Puts one entry in the queue and answers when the caller may go on.
  VirtualTime Enqueue(VirtualTime now, double hertz, VirtualTime duration, VirtualTime sounding,
                      bool background);
  void Record(const Queued& entry);

  MusicState music_;
  std::deque<Queued> queue_;
  int port_ = kStartPort;
  bool held_ = false;
  VirtualTime heldSince_ = 0;
  SoundTimeline timeline_;
};

}  // namespace pimu
