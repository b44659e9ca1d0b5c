#!/usr/bin/env python3
"""Writes an unsigned catalog file (a PKCS #7 SignedData whose content is a
certificate trust list of catalog members) that lists each given file by the
SHA-1 hash of its whole content, the hash Wine's catalog administration
computes. osslsigncode then signs it like any catalog.

usage: make-catalog.py OUTPUT.cat FILE..."""
import hashlib
import sys


def der(tag, body):
    length = len(body)
    if length < 0x80:
        head = bytes([length])
    else:
        size = (length.bit_length() + 7) // 8
        head = bytes([0x80 | size]) + length.to_bytes(size, "big")
    return bytes([tag]) + head + body


def sequence(*items):
    return der(0x30, b"".join(items))


def set_of(*items):
    return der(0x31, b"".join(sorted(items)))


def oid(text):
    numbers = [int(part) for part in text.split(".")]
    body = bytes([40 * numbers[0] + numbers[1]])
    for number in numbers[2:]:
        chunk = [number & 0x7F]
        number >>= 7
        while number:
            chunk.append(0x80 | (number & 0x7F))
            number >>= 7
        body += bytes(reversed(chunk))
    return der(0x06, body)


def integer(value):
    return der(0x02, value.to_bytes(max(1, (value.bit_length() + 8) // 8), "big"))


def octets(data):
    return der(0x04, data)


def explicit(number, body):
    return der(0xA0 + number, body)


CATALOG_LIST = "1.3.6.1.4.1.311.12.1.1"
CATALOG_LIST_MEMBER = "1.3.6.1.4.1.311.12.1.2"
MEMBER_INFO = "1.3.6.1.4.1.311.12.2.2"
INDIRECT_DATA = "1.3.6.1.4.1.311.2.1.4"
SPC_PE_IMAGE_DATA = "1.3.6.1.4.1.311.2.1.15"
SHA1 = "1.3.14.3.2.26"
SIGNED_DATA = "1.2.840.113549.1.7.2"
CTL = "1.3.6.1.4.1.311.10.1"
# The subject interface package of portable executables.
PE_SIP = "{C689AAB8-8E78-11D0-8C47-00C04FC295EE}"


def bmp(text):
    return der(0x1E, text.encode("utf-16-be"))


def member(path):
    digest = hashlib.sha1(open(path, "rb").read()).digest()
    tag = digest.hex().upper()
    indirect = sequence(
        sequence(oid(SPC_PE_IMAGE_DATA), sequence(der(0x03, b"\x00"), explicit(0, explicit(2, der(0x80, b""))))),
        sequence(sequence(oid(SHA1), der(0x05, b"")), octets(digest)),
    )
    member_info = sequence(bmp(PE_SIP), integer(512))
    attributes = set_of(
        sequence(oid(INDIRECT_DATA), set_of(indirect)),
        sequence(oid(MEMBER_INFO), set_of(member_info)),
    )
    return sequence(octets((tag + "\0").encode("utf-16-le")), attributes)


def catalog(paths):
    ctl = sequence(
        sequence(oid(CATALOG_LIST)),
        octets(hashlib.md5(b"".join(p.encode() for p in paths)).digest()),
        der(0x17, b"260101000000Z"),
        sequence(oid(CATALOG_LIST_MEMBER), der(0x05, b"")),
        sequence(*[member(path) for path in paths]),
    )
    signed = sequence(
        integer(1),
        set_of(),
        sequence(oid(CTL), explicit(0, ctl)),
        set_of(),
    )
    return sequence(oid(SIGNED_DATA), explicit(0, signed))


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as output:
        output.write(catalog(sys.argv[2:]))
