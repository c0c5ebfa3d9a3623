#!/usr/bin/python3
# A CalDAV server that misbehaves on purpose, for the sync's tests, on loopback only.
#
#   hostileserver.py CONFIG.json
#
# It serves one calendar, /cal/, on 127.0.0.1 at a port it picks, and listens besides on two
# addresses that a well-behaved client never reaches: 127.0.0.11 at the same port (another host)
# and 127.0.0.1 at the port followed by the digit 5 (another port, the address a client reaches
# when it glues "5/..." to the server's address). Every request on any of them is written, one
# JSON object a line, to the log: the listener, method, path and whether it carried a login.
# When it is ready it writes its port to the "ready" file of the config.
#
# The config (JSON):
#   log, ready       files to write
#   user, password   the login the calendar asks for (401 until it is given); empty: none
#   listing          hrefs the listings name, exactly as written (the members' own hrefs, and
#                    any others)
#   members          {path: calendar text}: what calendar-multiget sends for a requested path;
#                    a listed href without one gets an event titled with its file name
#   drip             seconds to drip the answer to the listing, one byte at a time (0: none)
#   stop_after       seconds after which the server ends by itself, so a test cannot hang on it
import base64
import html
import json
import os
import posixpath
import random
import re
import socket
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote, urljoin, urlsplit

config = json.load(open(sys.argv[1]))
log_lock = threading.Lock()
stored = {}  # path -> text of members the client put
etags = {}


def log(entry):
    with log_lock:
        with open(config["log"], "a") as f:
            f.write(json.dumps(entry) + "\n")


def multistatus(responses, token=None):
    body = '<?xml version="1.0" encoding="utf-8"?>\n'
    body += '<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">'
    body += "".join(responses)
    if token:
        body += "<d:sync-token>%s</d:sync-token>" % token
    return (body + "</d:multistatus>").encode()


def response(href, props):
    return ("<d:response><d:href>%s</d:href><d:propstat><d:prop>%s</d:prop>"
            "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>"
            % (html.escape(href, quote=False), props))


def etag_of(path):
    return etags.get(path, '"%08x"' % (hash(path) & 0xffffffff))


def member_path(href):
    # The path a member's href names on this server, resolved as RFC 3986 says.
    return urlsplit(urljoin("http://127.0.0.1/cal/", href)).path


def inside(path):
    # Whether a request's path lies in the calendar once the server decodes and walks it.
    walked = posixpath.normpath(unquote(urlsplit(path).path))
    return walked == "/cal" or walked.startswith("/cal/")


def event(name):
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//hostile//EN\r\nBEGIN:VEVENT\r\n"
            "UID:%s@hostile\r\nDTSTAMP:20261201T000000Z\r\nDTSTART:20261224T090000\r\n"
            "DTEND:20261224T100000\r\nSUMMARY:%s\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"
            % (name, name))


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode("utf-8", "replace") if length else ""
        listener = self.server.name
        auth = self.headers.get("Authorization")
        log({"listener": listener, "method": self.command, "path": self.path,
             "inside": inside(self.path), "auth": auth is not None})
        if listener != "calendar":
            # Asks for the login as the calendar does: a client that would send it anywhere does.
            return self.answer(401, b"", {"WWW-Authenticate": 'Basic realm="cal"'})
        if config.get("user"):
            wanted = "Basic " + base64.b64encode(
                (config["user"] + ":" + config["password"]).encode()).decode()
            if auth != wanted:
                return self.answer(401, b"", {"WWW-Authenticate": 'Basic realm="cal"'})
        if self.command == "PROPFIND" and self.headers.get("Depth") == "0":
            return self.answer(207, multistatus([response(
                "/cal/", "<d:resourcetype><d:collection/><c:calendar/></d:resourcetype>")]))
        if self.command == "PROPFIND" or "sync-collection" in body:
            listing = [response("/cal/", "<d:resourcetype><d:collection/><c:calendar/>"
                                "</d:resourcetype>")]
            for href in config["listing"]:
                listing.append(response(href, "<d:getetag>%s</d:getetag>"
                                        % html.escape(etag_of(member_path(href)))))
            for path in stored:
                listing.append(response(path, "<d:getetag>%s</d:getetag>"
                                        % html.escape(etag_of(path))))
            answer = multistatus(listing, '"token-1"' if self.command == "REPORT" else None)
            if config.get("drip"):
                return self.drip(answer)
            return self.answer(207, answer)
        if self.command == "REPORT" and "calendar-multiget" in body:
            found = []
            for href in re.findall(r"<d:href>(.*?)</d:href>", body):
                href = html.unescape(href)
                path = member_path(href)
                text = stored.get(path, config["members"].get(path))
                if text is None:
                    continue
                # The member is named as the request named it, as servers do.
                found.append(response(href, "<d:getetag>%s</d:getetag><c:calendar-data>%s"
                                      "</c:calendar-data>" % (html.escape(etag_of(path)),
                                                              html.escape(text, quote=False))))
            return self.answer(207, multistatus(found))
        if self.command == "PUT":
            stored[self.path] = body
            etags[self.path] = '"put-%d"' % len(stored)
            return self.answer(201, b"", {"ETag": etags[self.path]})
        if self.command == "DELETE":
            stored.pop(self.path, None)
            return self.answer(204, b"")
        return self.answer(405, b"")

    do_PROPFIND = do_REPORT = do_PUT = do_DELETE = do_GET = do_any

    def answer(self, status, body, headers=None):
        self.send_response(status)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        if status == 207:
            self.send_header("Content-Type", "application/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def drip(self, body):
        # Headers at once, then one byte every so often: never idle, never done.
        self.send_response(207)
        self.send_header("Content-Type", "application/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.flush()
        end = time.monotonic() + config["drip"]
        for i in range(len(body)):
            if time.monotonic() > end:
                break
            try:
                self.wfile.write(body[i:i + 1])
                self.wfile.flush()
            except OSError:
                return
            time.sleep(0.2)
        self.close_connection = True


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, name, address):
        self.name = name
        super().__init__(address, Handler)


def listen():
    # A port whose number with a 5 after it is a port too, and free on both addresses.
    for _ in range(200):
        port = random.randint(1025, 6553)
        servers = []
        try:
            servers.append(Server("calendar", ("127.0.0.1", port)))
            servers.append(Server("other-host", ("127.0.0.11", port)))
            servers.append(Server("other-port", ("127.0.0.1", port * 10 + 5)))
            return port, servers
        except OSError:
            for s in servers:
                s.server_close()
    sys.exit("no free ports")


port, servers = listen()
# The config names this server's own addresses by "{port}", which is known only now.
config["listing"] = [href.replace("{port}", str(port)) for href in config["listing"]]
for href in config["listing"]:
    name = posixpath.splitext(posixpath.basename(member_path(href)))[0]
    config["members"].setdefault(member_path(href), event(name))
for s in servers:
    threading.Thread(target=s.serve_forever, daemon=True).start()
with open(config["ready"] + ".tmp", "w") as f:
    f.write(str(port))
os.rename(config["ready"] + ".tmp", config["ready"])
time.sleep(config.get("stop_after", 60))
os._exit(0)
