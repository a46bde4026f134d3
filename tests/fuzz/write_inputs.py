#!/usr/bin/env python3
"""Writes the seed corpora and regression inputs of the fuzz targets (tests/fuzz/corpus and
tests/fuzz/regressions). The files are kept in the repository; this script shows how each was
made and writes them again. New reproducers found by fuzzing go into regressions/<target> as they
are (the fuzzer's crash-* or slow-unit-* file, renamed after what it does)."""
import os
import struct
import zipfile
import zlib
import io

HERE = os.path.dirname(os.path.abspath(__file__))


def write(kind, target, name, data):
    folder = os.path.join(HERE, kind, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def raw_zip(entries):
    """An archive written field by field, so that an entry may declare any method and sizes.
    entries: (name, stored_data, method, crc, compressed_size, declared_size)."""
    out = io.BytesIO()
    central = []
    for name, data, method, crc, csize, usize in entries:
        offset = out.tell()
        n = name.encode()
        out.write(struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, method, 0, 0x21, crc, csize, usize, len(n), 0))
        out.write(n)
        out.write(data)
        central.append(struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, method, 0, 0x21, crc, csize,
                                   usize, len(n), 0, 0, 0, 0, 0, offset) + n)
    start = out.tell()
    for record in central:
        out.write(record)
    size = out.tell() - start
    out.write(struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(entries), len(entries), size, start, 0))
    return out.getvalue()


def deflated(data):
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()


def deflate_entry(name, data, declared=None):
    packed = deflated(data)
    return (name, packed, 8, zlib.crc32(data), len(packed), len(data) if declared is None else declared)


def zip_of(entries):
    return raw_zip([deflate_entry(name, data) for name, data in entries])


MIB = 1024 * 1024
template = b'{\n  "quillmarKestraVersion": "2.0",\n  "type": "metadataTemplate",\n  "name": "Holiday",\n  "isFavorite": true,\n  "fields": {\n    "XMP.Title": "Harbour at dusk",\n    "XMP.Creator": "Ann Example",\n    "IPTC.Keywords": "sea, boats"\n  }\n}\n'
rule = b'{\n  "quillmarKestraVersion": "2.0",\n  "type": "renameConvention",\n  "name": "Date and counter",\n  "isFavorite": false,\n  "pattern": "{year}-{month}-{day}_{sequence:3}"\n}\n'
library_template = b'{\n  "name": "Studio",\n  "isFavorite": false,\n  "fields": {\n    "XMP.Title": "Portrait",\n    "XMP.Keywords": "studio, light"\n  }\n}\n'
library_rule = b'{\n  "name": "Dated",\n  "isFavorite": true,\n  "pattern": "{year}{month}{day}_{title}_{sequence:4}"\n}\n'
deep = b"[" * 100000 + b"]" * 100000
too_large = b'{"a":1e400}'

# --- import JSON
write("corpus", "import_json", "template.json", template)
write("corpus", "import_json", "rule.json", rule)
write("corpus", "import_json", "older_shape.json",
      '{"name":"Old","exif":{"EXIF:Artist":"Ann","EXIF:Copyright":"(c) Ann"},"xmp":{"XMP:Title":"T","xmp:rating":5,"xmp.dc.subject":null}}')
write("corpus", "import_json", "printf_pattern.json", '{"type":"rename-convention","name":"R","pattern":"{date}_{Sequence:004D}"}')
write("corpus", "import_json", "unknown.json", '{"name":"N","id":"x","isFavorite":false}')
write("regressions", "import_json", "number_too_large.json", too_large)
write("regressions", "import_json", "deep_100000.json", deep)
write("regressions", "import_json", "deep_in_fields.json", b'{"name":"D","fields":{"XMP.Title":' + deep + b"}}")

# --- import ZIP
write("corpus", "import_zip", "export.zip", zip_of([("Default/Holiday.json", library_template),
                                                     ("Sub/Deep/Dated.json", library_rule)]))
write("corpus", "import_zip", "mixed.zip", zip_of([("a/one.json", template), ("folder/", b""),
                                                    ("readme.txt", b"not json"), ("two.JSON", rule)]))
write("corpus", "import_zip", "stored.zip", raw_zip([("s.json", rule, 0, zlib.crc32(rule), len(rule), len(rule))]))
write("corpus", "import_zip", "empty.zip", struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 0, 0, 0, 0, 0))
# An entry marked bzip2 (method 12) whose stream is damaged: the system library spun on it for ever.
bz = b"BZh91AY&SY" + bytes(range(40))
write("regressions", "import_zip", "bzip2_damaged.zip", raw_zip([("a.json", bz, 12, 0, len(bz), 200)]))
# 60 MiB of "[" deflate to about 60 KB and took 4.6 GB to parse.
write("regressions", "import_zip", "brackets_60MiB.zip", zip_of([("a.json", b"[" * (60 * MIB))]))
empty_lists = b'{"a":[' + b"[]," * (20 * MIB) + b"[]]}"
write("regressions", "import_zip", "empty_lists_60MiB.zip", zip_of([("a.json", empty_lists)]))
write("regressions", "import_zip", "empty_lists_4_entries.zip",
      zip_of([("%d.json" % i, empty_lists) for i in range(4)]))
# The same entries, each declaring a size of 100 bytes.
write("regressions", "import_zip", "empty_lists_lying_sizes.zip",
      raw_zip([deflate_entry("%d.json" % i, empty_lists, 100) for i in range(4)]))
# Each entry within the bounds of one document (99,000 values); together far beyond an import's.
within = b'{"a":[' + b"[]," * 98998 + b"[]]}"
write("regressions", "import_zip", "values_within_bounds_40_entries.zip",
      zip_of([("%d.json" % i, within) for i in range(40)]))
long_text = b'{"name":"T","fields":{"XMP.Title":"' + b"x" * (4 * MIB - 64) + b'"}}'
write("regressions", "import_zip", "long_texts_16_entries.zip", zip_of([("%d.json" % i, long_text) for i in range(16)]))
write("regressions", "import_zip", "number_too_large.zip", zip_of([("a.json", too_large)]))
write("regressions", "import_zip", "deep_entry.zip", zip_of([("a.json", b'{"x":' + deep + b"}")]))

# --- library item files
write("corpus", "library_item", "template.json", library_template)
write("corpus", "library_item", "rule.json", library_rule)
write("corpus", "library_item", "both_kinds.json", '{"name":"X","id":"Y","fields":{},"pattern":"{title}"}')
write("corpus", "library_item", "wrong_kinds.json", '{"name":5,"isFavorite":"true","fields":{"a":1}}')
write("regressions", "library_item", "deep_100000.json", b'{"name":"D","fields":{},"x":' + deep + b"}")
write("regressions", "library_item", "number_too_large.json", b'{"name":"N","fields":{},"x":1e400}')

# --- ExifTool output
with open("/tmp/exifgen/out.json", "rb") as f:
    generated = f.read().replace(b"/tmp/exifgen/", b"")
write("corpus", "exiftool_output", "generated_jpeg.json", generated)
write("corpus", "exiftool_output", "values.json",
      '[{"SourceFile":"a.jpg","XMP-dc:Subject":["alpha","beta"],"XMP-dc:Title":"T","ExifIFD:FNumber":2.8,'
      '"File:ImageWidth":4000,"XMP-x:Whole":5.0,"XMP-x:Tiny":1.5e-7,"XMP-x:Flag":true,"XMP-x:None":null,'
      '"XMP-iptcCore:CreatorContactInfo":{"CiAdrCity":"Vienna","CiEmailWork":["a@example.com"]},"[IFD0] Make":"Cam"}]')
write("corpus", "exiftool_output", "empty_list.json", "[]")
write("corpus", "exiftool_output", "error_text.json", "Error: File not found - a.jpg\n")
write("regressions", "exiftool_output", "deep_20000.json",
      b'[{"SourceFile":"a.jpg","XMP-dc:Subject":' + b"[" * 20000 + b"]" * 20000 + b"}]")

# --- preferences
write("corpus", "preferences", "typical.json",
      '{\n  "settings.theme_preset": "navyBlue",\n  "settings.photo_grid_size": 220.0,\n'
      '  "settings.show_apply_confirmation": false,\n  "settings.error_log": ["2025-03-14T09:26:53.589793  Bad state: x"],\n'
      '  "settings.shortcut.selectAll": "97|1|0|0|0",\n  "settings.default_template_id": "Studio"\n}\n')
write("corpus", "preferences", "wrong_kinds.json",
      '{"settings.theme_preset": 3, "settings.photo_grid_size": "220", "settings.error_log": ["a", 1], '
      '"settings.show_full_error_details": "yes", "settings.shortcut.apply": 4294967309}')
write("corpus", "preferences", "empty_object.json", "{}")
write("corpus", "preferences", "not_an_object.json", "[1, 2]")
write("regressions", "preferences", "deep_100000.json", b'{"settings.theme_preset":"dark","x":' + deep + b"}")
write("regressions", "preferences", "number_too_large.json", b'{"settings.photo_grid_size":1e400}')

# --- rename patterns (lines: pattern, title, extension, key=value...)
write("corpus", "rename_pattern", "dated.txt", "{year}-{month}-{day}_{sequence:3}\nHarbour\n.jpg\n")
write("corpus", "rename_pattern", "metadata.txt",
      "{metadata:XMP-dc:Title}_{title}_{hour}{minute}{second}\nT\njpeg\nXMP-dc:Title=Dusk at sea\nIFD0:Make=Cam\n")
write("corpus", "rename_pattern", "odd_tokens.txt", "{sequence:}{sequence:x}{unknown}{{year}}{metadata:}\n\n\n")
write("regressions", "rename_pattern", "wide_sequence.txt", "{sequence:99999999999999999999}{sequence:2147483648}\nt\n.png\n")
write("regressions", "rename_pattern", "control_characters.txt", "a\x00b\x1f{title}\x7f\nx\x00y\n.j\x00pg\nk=\x00\n")

# --- stored shortcuts
for name, text in [("select_all", "97|1|0|0|0"), ("unselect_all", "97|1|0|0|1"), ("delete", "4294967423|0|0|0|0"),
                   ("apply", "4294967309|1|0|0|0"), ("pick_photos", "111|1|0|0|0"), ("odd_flags", "97|yes|0|0|1"),
                   ("keypad", "8589935153|0|1|1|0"), ("four_parts", "97|1|0|0")]:
    write("corpus", "shortcut", name + ".txt", text)
write("regressions", "shortcut", "shifted_symbol.txt", "33|1|0|0|1")
write("regressions", "shortcut", "past_64_bits.txt", "99999999999999999999999|1|0|0|0")
write("regressions", "shortcut", "leading_zeros.txt", "0000097|1|0|0|0")
