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

/* Settings. They keep their values until set again; each returns what it
 * stored. At load: reader address 1, lock mode 2, hotel id 0, hotel password
 * 0, no initial key, every port's reader type 0. */

/* The reader address byte of every card command (low byte). */
ZENTROCARD_API int32_t SetGuestAdress(int32_t address);
/* The lock mode (low byte) of kind-1 key records. */
ZENTROCARD_API int32_t SetLockMode(int32_t lockMode);
/* The hotel id (low 16 bits) and the hotel password (low 16 bits, high byte
 * first); returns hotelPassword as passed. */
ZENTROCARD_API int32_t SetHotelId(int32_t hotelId, int32_t hotelPassword);
/* Not null switches on the one-time set-up of plain cards and the restore
 * after an erase; the memory is never read. */
ZENTROCARD_API void *SetInitKey(void *initKey);
/* Do nothing; 0. */
ZENTROCARD_API int32_t CancelWaitMagCard(int32_t ignored);
ZENTROCARD_API int32_t ExitMagCard(int32_t ignored1, int32_t ignored2);

/* Key-card operations. Each opens the reader with the port's stored reader
 * type, works, and closes it. The key record is 24 bytes. */

/* Reads the card id (id may be null; it is 0 when that read fails) and the
 * record into record[24]; a blank card (ERR_BLANK_CARD) or another hotel's
 * (ERR_FOREIGN_CARD) still hands the bytes back. */
ZENTROCARD_API int32_t ReadKey(int32_t port, uint8_t *record, uint32_t *id);
/* Writes a new key record on whatever card is on the reader and hands its id
 * back in *id (not null). header: 3 bytes, whose first byte's high nibble is
 * the card kind. The field groups are read only as far as the kind needs
 * (null where it reads none): kind 1 groupA 6 bytes, groupB 11; kind 3
 * groupA 8, groupB 8; kinds 4-10 groupA 6, groupB 4, groupC 3; kinds 11 and
 * 13 groupA 8, groupB 4; the other kinds groupB 4. */
ZENTROCARD_API int32_t IssueKey(int32_t port, const uint8_t *header, int32_t arg2, int32_t arg3,
                                int32_t arg4, int32_t ignored5, const uint8_t *groupA,
                                const uint8_t *groupB, int32_t ignored8, int32_t ignored9,
                                int32_t arg10, const uint8_t *groupC, uint32_t *id);
/* Rewrites the record of a card of this hotel whose record starts with
 * header and, when expectedId is not 0, whose id is expectedId. */
ZENTROCARD_API int32_t ModifyKey(int32_t port, const uint8_t *header, int32_t arg2, int32_t arg3,
                                 int32_t arg4, int32_t ignored5, const uint8_t *groupA,
                                 const uint8_t *groupB, int32_t ignored8, int32_t ignored9,
                                 int32_t arg10, const uint8_t *groupC, uint32_t expectedId);
/* Erases the record of such a card; with the initial key set the card gets
 * its plain set-up back. A beep flag of 0 leaves out the closing beep. */
ZENTROCARD_API int32_t EraseKey(int32_t port, const uint8_t *header, uint32_t expectedId,
                                int32_t beepFlag);
/* As EraseKey, never restoring the set-up. */
ZENTROCARD_API int32_t EraseKeyNotInit(int32_t port, const uint8_t *header, uint32_t expectedId,
                                       int32_t beepFlag);

/* Two-key triple DES (key: 16 bytes) of count / 8 whole blocks from input to
 * output (the same buffer allowed). The mode's low byte: not 0 encrypts, 0
 * decrypts. The result has no meaning. */
ZENTROCARD_API int32_t Des_3(const uint8_t *input, int32_t count, const uint8_t *key,
                             uint8_t *output, int32_t mode);

/* Utilities. */

/* For each Ethernet adapter (not loopback, wireless or Bluetooth) in index
 * order: 6, then its 6-byte hardware address. out must hold 112 bytes: at
 * most 16 entries are written. ERROR_NO_DATA when the machine has no network
 * interface at all. */
ZENTROCARD_API int32_t GetAllLocalAddress(uint8_t *out);
/* The hardware address of an IPv4 address (network byte order), found within
 * 1 s: 6 bytes into mac, *length = 6, 0. ERROR_BAD_NET_NAME when not found,
 * ERROR_BUFFER_OVERFLOW when *length < 6. */
ZENTROCARD_API int32_t SendARPAPI(uint32_t address, uint8_t *mac, uint32_t *length);
/* The weekday's name (day 1 Monday .. 6 Saturday, any other Sunday; low 16
 * bits) in the locale of a Windows locale id (low 16 bits, 0 = the default
 * locale), as UTF-16 with its NUL. Returns the characters written with the
 * NUL; with capacity 0 the size needed; 0 when the buffer is too small or
 * null, or the locale id unknown, with nothing written. */
ZENTROCARD_API int32_t GetLongWeekStr(int32_t localeId, int32_t day, uint16_t *buffer,
                                      int32_t capacity);
ZENTROCARD_API int32_t GetShortWeekStr(int32_t localeId, int32_t day, uint16_t *buffer,
                                       int32_t capacity);
/* There is no list view here: a rectangle (left, top, right, bottom) gets top
 * = subItem and left = 0; the result is 0. */
ZENTROCARD_API int32_t GetListViewSubItemRect(void *listView, int32_t item, int32_t subItem,
                                              int32_t *rect);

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
