/*
 * Zentrocard: hotel key cards (T5557 transponder cards) on a USB card reader.
 *
 * A flat C interface. Every card function takes a port index (0..20) first
 * and returns a signed 32-bit result code, 0 meaning success. The library
 * keeps library-wide state, takes no locks and expects one call at a time.
 */
#ifndef ZENTROCARD_H
#define ZENTROCARD_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(ZENTROCARD_BUILD)
#define ZENTROCARD_API __attribute__((visibility("default")))
#else
#define ZENTROCARD_API
#endif

/* Result codes. The small negative values are the library's own; the others
 * carry their Windows meaning. */
enum ZentrocardResult {
    ZC_SUCCESS = 0,
    ERR_MISMATCH = -65534,     /* 0xFFFF0002: not the expected card */
    ERR_BLANK_CARD = -65533,   /* 0xFFFF0003: the card holds no key record */
    ERR_FOREIGN_CARD = -65532, /* 0xFFFF0004: another hotel's card; reader status 0x06 */
    ERR_NO_DEVICE = -65528,    /* 0xFFFF0008: no USB reader, or it cannot be opened */
    ERR_COMM = -65527,         /* 0xFFFF0009: no reply, or a serial line failure */
    ERR_WRITE = -65523,        /* 0xFFFF000D: report write failed; status 0x03; read-back differs */
    ERR_BUSY = -65521,         /* 0xFFFF000F: reader busy after the one re-send */
    ERR_RANGE = -65520,        /* 0xFFFF0010: block, page or count out of range; status 0x81 */
    ERR_CARD_SETUP = -65519,   /* 0xFFFF0011: status 0x05; card set up under another password */
    ERR_STATUS_OTHER = -65518, /* 0xFFFF0012: any other reader status byte */
    SCARD_E_NO_SMARTCARD = -2146435060,         /* 0x8010000C: no card on the reader */
    SCARD_E_NO_READERS_AVAILABLE = -2146435026, /* 0x8010002E: the reader did not answer the probe */
    ERROR_INVALID_DATA = 13,        /* serial reply malformed or its checksum differs */
    ERROR_BAD_NET_NAME = 67,        /* no neighbour answered the address */
    ERROR_INVALID_PARAMETER = 87,   /* reader status 0x02; a port index or pointer refused */
    ERROR_BUFFER_OVERFLOW = 111,    /* the caller's buffer is too small */
    ERROR_NO_DATA = 232,            /* no network adapter at all */
    ERROR_CANCELLED = 1223,         /* serial type 2001: cancelled */
    ERROR_TIMEOUT = 1460            /* serial type 2001: no byte in time */
};

/* Reader types with behaviour of their own (SetReaderType, StartSCard). */
enum ZentrocardReaderType {
    ZC_READER_1001 = 1001,
    ZC_READER_1002 = 1002,
    ZC_READER_1003 = 1003,
    ZC_READER_1004 = 1004,
    ZC_READER_2001 = 2001,
    ZC_READER_2002 = 2002,
    ZC_READER_6001 = 6001
};

/* Raw reader commands; they need a reader opened by StartSCard. */

/* Beep or light the reader: mode and second byte go to the reader. */
ZENTROCARD_API int32_t BeepLed(int32_t port, int32_t mode, int32_t second);
/* Opens the reader with the port's stored type, beeps, closes it. */
ZENTROCARD_API int32_t BeepLed_OpenDevice(int32_t port, int32_t ignored, int32_t mode,
                                          int32_t second);
/* Closes the reader; always 0. */
ZENTROCARD_API int32_t EndSCard(int32_t port);
/* Sets *id to 0 (when id is not null), then reads the card id into it. */
ZENTROCARD_API int32_t GetTemicCardID(int32_t port, uint32_t *id);
/* Reads block 0..7 into out[4]; password[4] is sent with flag 1. */
ZENTROCARD_API int32_t ReadCardBlock(int32_t port, const uint8_t *password, uint8_t *out,
                                     int32_t block, int32_t passwordFlag);
/* Reads count (0..61) bytes of page 0..1 into out. */
ZENTROCARD_API int32_t ReadCardPage(int32_t port, uint8_t *out, int32_t page, int32_t count);
/* Changes the reader's own address through the port's transport. */
ZENTROCARD_API int32_t SetReaderAdress(int32_t port, int32_t address);
/* Stores the port's reader type; an index outside 0..20 is ignored. */
ZENTROCARD_API void SetReaderType(int32_t port, int32_t readerType);
/* Stores the port's reader type, then opens and probes the reader, which
 * stays open until EndSCard. */
ZENTROCARD_API int32_t StartSCard(int32_t port, int32_t readerType);
/* Writes data[4] into block 0..7. */
ZENTROCARD_API int32_t WriteCardBlock(int32_t port, const uint8_t *password,
                                      const uint8_t *data, int32_t block, int32_t passwordFlag);
/* Writes count bytes of data from block firstBlock on (firstBlock * 4 +
 * count <= 32), then reads the first block back and compares. */
ZENTROCARD_API int32_t WriteCardPage(int32_t port, const uint8_t *password, const uint8_t *data,
                                     int32_t firstBlock, int32_t count, int32_t passwordFlag);

#ifdef __cplusplus
}
#endif

#endif
