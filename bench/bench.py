"""Times whole pellrun processes against the floor, in turn, and prints ratios and peak memory.

usage: bench.py BUILD_FOLDER [ROUNDS]
"""

import json
import mmap
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path

MEMORY_LIMIT_MB = 80
GROWTH_LIMIT = 11
# The preview's first page carries a box of this colour, which nothing else on the screen has.
BEACON = (0xFE, 0x01, 0xFD)


def crlf(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


def command(word, *parameters):
    return word + ":" + "".join("," + str(p).encode("cp1252").hex().upper() for p in parameters)


def listing(pages):
    """Pages of 60 lines of 70 characters."""
    return [f"{n:06} Brake pad set, front axle, ceramic, bin {n % 97:02} qty {n % 9 + 1} "
            f"at {n % 9000 / 100 + 10:.2f} ".ljust(70, "-") for n in range(pages * 60)]


def capture_file(pages, beacon=False):
    lines = [command("FONTNAME", "Courier New"), command("FONTSIZE", 10)]
    if beacon:
        lines.append(command("BOX", 160, 5, 20, 20, int.from_bytes(BEACON, "little"), 0))
    for number, text in enumerate(listing(pages)):
        if number > 0 and number % 60 == 0:
            lines.append(command("NEWPAGE"))
        lines.append(command("PRINTTEXT", text, ""))
    return crlf(lines)


def merge_file(template, static, records):
    lines = ["[REPORT]", template, "[STATIC]", *static, "[STREAM]"]
    for record in records:
        lines += [f"INVPART_{name}~{value}" for name, value in record.items()] + ["*BREAK*"]
    return crlf(lines)


def invoice(rows):
    return merge_file("default.rpt", ["INV_NO~10482", "INV_DATE~07/08/2002", "INV_TTOTAL~1234.50"],
                      ({"PARTNUM": f"BP-{n:06}", "PDESCR": "Brake pad set, front", "QUAN": n % 9 + 1,
                        "UNITCOST": "42.50", "POUTCOST": f"{42.5 * (n % 9 + 1):.2f}"}
                       for n in range(rows)))


def labels(count):
    return merge_file("Labels Avery J8160 3x7.lbl", [],
                      ({"PARTNUM": f"BP-{n:06}", "PDESCR": "Brake pad set", "POUTCOST": "$42.50",
                        "SERIALNUM": f"SN{n:07}"} for n in range(count)))


@dataclass
class Work:
    run: callable  # gives seconds and peak megabytes
    seconds: list = field(default_factory=list)
    peak_mb: float = 0

    def measure(self):
        seconds, peak_mb = self.run()
        self.seconds.append(seconds)
        self.peak_mb = max(self.peak_mb, peak_mb)

    @property
    def time(self):
        return statistics.median(self.seconds[1:])  # the first run warms the caches


class Installation:
    def __init__(self, build, root):
        self.build, self.root = build, root
        self.spool = root / "drives/c/brindle/main/spool"
        self.spool.mkdir(parents=True)
        (root / "printers.json").write_text(json.dumps(
            [{"name": "Office Laser", "port": "LPT1:", "folder": "out", "margin_mm": 5, "dpi": 600,
              "bins": [[7, "Auto"]]}]))
        self.environment = {
            "PATH": os.environ["PATH"], "HOME": str(Path.home()), "LANG": "C.UTF-8",
            "KARVANE_DRIVES": str(root / "drives"), "KARVANE_PRINTERS": str(root / "printers.json"),
            "XDG_CONFIG_HOME": str(root), "XDG_RUNTIME_DIR": str(root), "TMPDIR": str(root)}

    def timed(self, *arguments):
        # A child's own account of its memory would start from this process's.
        start = time.perf_counter()
        subprocess.run(["time", "-f", "%M", "-o", "peak", *arguments], cwd=self.root,
                       env=self.environment, check=True)
        return time.perf_counter() - start, int((self.root / "peak").read_text()) / 1024

    def floor(self, pages):
        source = self.root / f"listing-{pages}"
        source.write_bytes(crlf(listing(pages)))
        return Work(lambda: self.timed(self.build / "bench/bench_floor", source, "floor.pdf"))

    def printing(self, switch, content, least_pages):
        def run():
            (self.spool / "job").write_bytes(content)
            result = self.timed(self.build / "bin/pellrun", switch + "job")
            pdf = (self.root / "out/000001.pdf").read_bytes()
            if len(re.findall(rb"/Type /Page\b", pdf)) < least_pages:
                sys.exit("bench: a document came out short")
            shutil.rmtree(self.root / "out")
            return result
        return Work(run)

    def previewing(self, content, screen):
        def run():
            (self.spool / "job").write_bytes(content)
            screen.wait_for_beacon(False)
            start = time.perf_counter()
            with subprocess.Popen([self.build / "bin/pellrun", "/I", "/Ujob"], cwd=self.root,
                                  env=self.environment | {"DISPLAY": screen.name}) as program:
                try:
                    screen.wait_for_beacon(True)
                    seconds = time.perf_counter() - start
                    status = Path(f"/proc/{program.pid}/status").read_text()
                finally:
                    program.kill()
            return seconds, int(re.search(r"VmHWM:\s*(\d+)", status)[1]) / 1024
        return Work(run)


class Screen:
    """A private X server whose pixels can be read as they change."""

    def __init__(self, folder):
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset", "-fbdir", folder], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.name = ":" + self.server.stdout.readline().decode().strip()
        self.manager = subprocess.Popen(["openbox"], env=os.environ | {"DISPLAY": self.name},
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(folder / "Xvfb_screen0", "rb") as file:
            self.pixels = mmap.mmap(file.fileno(), 0, prot=mmap.PROT_READ)

    def wait_for_beacon(self, shown):
        deadline = time.monotonic() + 60
        while (self.pixels.find(bytes(reversed(BEACON))) >= 0) != shown:
            if time.monotonic() > deadline:
                sys.exit("bench: the preview did not " + ("appear" if shown else "go"))
            time.sleep(0.005)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        for process in (self.manager, self.server):
            process.terminate()
            process.wait()


def benchmark(site, screen, rounds):
    one, two_hundred = site.floor(1), site.floor(200)
    pages = site.printing("/U", capture_file(200), 200)
    rows = site.printing("/M", invoice(10_000), 150)
    sheets = site.printing("/M", labels(2_100), 100)
    # The work, what it is set against, and the most that the ratio and the memory may be.
    table = [
        ("one-page invoice", site.printing("/M", invoice(12), 1),
         "floor, 1 page", one, 2, MEMORY_LIMIT_MB),
        ("200-page capture file", pages, "floor, 200 pages", two_hundred, 1.3, MEMORY_LIMIT_MB),
        ("10,000-row invoice", rows, "floor, 200 pages", two_hundred, 2.4, MEMORY_LIMIT_MB),
        ("2,100 labels", sheets, "floor, 200 pages", two_hundred, 1.6, MEMORY_LIMIT_MB),
        ("2,000-page capture file", site.printing("/U", capture_file(2_000), 2_000),
         "200 pages", pages, GROWTH_LIMIT, None),
        ("100,000-row invoice", site.printing("/M", invoice(100_000), 1_500),
         "10,000 rows", rows, GROWTH_LIMIT, None),
        ("21,000 labels", site.printing("/M", labels(21_000), 1_000),
         "2,100 labels", sheets, GROWTH_LIMIT, None),
        ("preview of 50 pages", site.previewing(capture_file(50, beacon=True), screen),
         "floor, 200 pages", two_hundred, 4, None),
    ]
    for _ in range(rounds + 1):
        for work in [one, two_hundred] + [row[1] for row in table]:
            work.measure()

    print(f"floor: {one.time:.3f} s for 1 page, {two_hundred.time:.3f} s for 200 "
          f"(medians of {rounds} rounds)\n")
    print("| work | against | ratio | at most | peak memory |\n|---|---|---|---|---|")
    for name, work, against, yardstick, limit, memory_limit in table:
        ratio = work.time / yardstick.time
        over_time = " (over)" if ratio > limit else ""
        over_memory = " (over)" if memory_limit and work.peak_mb > memory_limit else ""
        print(f"| {name} | {against} | {ratio:.2f}{over_time} | {limit} "
              f"| {work.peak_mb:.0f} MB{over_memory} |")


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as folder, Screen(Path(folder)) as private_screen:
        benchmark(Installation(Path(sys.argv[1]).resolve(), Path(folder)), private_screen,
                  int(sys.argv[2]) if len(sys.argv) > 2 else 5)
