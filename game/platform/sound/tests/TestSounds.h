#pragma once
// Sound files written by the tests themselves, with libsndfile.
#include <QString>
#include <QtGlobal>
#include <vector>

// `format` is a libsndfile format (e.g. SF_FORMAT_WAV | SF_FORMAT_PCM_16); samples interleaved.
// Returns false if libsndfile refused to write it.
bool WriteWave(const QString& path, int format, int channels, int sampleRate,
               const std::vector<qint16>& samples);
bool WriteWaveFloat(const QString& path, int format, int channels, int sampleRate,
                    const std::vector<float>& samples);
// Silence of the given number of frames.
bool WriteSilence(const QString& path, int format, int channels, int sampleRate, qint64 frames);
bool WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);
// A canonical 44-byte PCM WAV header with the given fields, taken as they are (no checks),
// followed by `dataBytes` zero bytes.
QByteArray HandMadeWave(quint16 channels, quint32 sampleRate, quint16 bits,
                        quint32 claimedDataBytes, int dataBytes);
