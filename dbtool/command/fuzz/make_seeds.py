#!/usr/bin/env python3
"""Seeds for the recovery fuzzer: a small play.mdb made from the delivered schema, and copies
of it damaged in the ways a failing disk damages a file (bytes changed in a page, a page
overwritten, the file cut short). Usage: make_seeds.py FOLDER"""
import os
import random
import sqlite3
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCHEMA = os.path.join(HERE, '..', '..', '..', 'resources', 'schema', 'play.sql')


def play_list(path, journal):
    db = sqlite3.connect(path)
    db.executescript(open(SCHEMA, encoding='utf-8').read())
    db.execute('PRAGMA journal_mode = ' + journal)
    for i in range(60):
        code = i // 3600 * 10000 + i // 60 % 60 * 100 + i % 60 + 80000
        db.execute('INSERT INTO playad VALUES (?, ?, ?, ?, ?, ?)',
                   (code, 0.3 + i / 86400, 'clip%d.mpg' % i, i % 2, '字幕' * (i % 7), None))
    for i in range(6):
        db.execute('INSERT INTO recycle VALUES (?, ?, ?)', (i + 1, 'loop%d.avi' % i, None))
        db.execute('INSERT INTO slot VALUES (?, ?, ?, ?)', (100000 + i, 0.1, 0.2, '星期一'))
        db.execute('INSERT INTO slotrecycle VALUES (?, ?, ?)', (100000 + i, 'a.mp3', '广告'))
    db.commit()
    db.close()
    with open(path, 'rb') as f:
        return f.read()


def damaged(sound, rng):
    data = bytearray(sound)
    page = 1024
    kind = rng.randrange(3)
    if kind == 0:  # a few bytes changed in one or two pages
        for _ in range(rng.randint(1, 20)):
            data[rng.randrange(len(data))] = rng.randrange(256)
    elif kind == 1:  # a page overwritten
        start = rng.randrange(1, len(data) // page) * page
        data[start:start + page] = bytes([rng.randrange(256)]) * page
    else:  # cut short
        del data[rng.randrange(1, len(data) // page) * page:]
    return bytes(data)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(32)
    for journal in ('delete', 'wal'):
        path = os.path.join(folder, 'play-%s.mdb' % journal)
        for side in ('', '-wal', '-shm'):
            if os.path.exists(path + side):
                os.remove(path + side)
        sound = play_list(path, journal)
        for n in range(40):
            with open(os.path.join(folder, 'damaged-%s-%02d.mdb' % (journal, n)), 'wb') as f:
                f.write(damaged(sound, rng))


if __name__ == '__main__':
    main(sys.argv[1])
