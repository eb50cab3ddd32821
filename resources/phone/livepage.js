// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The live page's few lines more: every tick made on the phone goes home to
// the desktop it came from, and the desktop's ticks come here. Offline first:
// a tick waits in the phone's storage, with an id of its own, until the
// desktop has acknowledged it; resending one the desktop already has changes
// nothing there.
//
// A page served over plain HTTP on the home network cannot keep itself for
// when the computer is out of reach (browsers give a page a service worker
// only on HTTPS), so while ticks wait or home is out of reach the page asks
// before it is left, and "Keep for the shop" saves it as the self-contained
// shopping page with its ticks, whose Copy result comes home by Paste
// Shopping Result.
(function () {
  'use strict';
  var page = window.shoppingPage;
  if (!page || !window.fetch)
    return;
  page.whenReady(live);

  function live() {
    // The kept copy, opened from a file: a shopping page and nothing more.
    if (document.body.hasAttribute('data-kept') || !/^https?:$/.test(window.location.protocol))
      return;
    var texts = __LARDERBOX_TEXTS__;
    // "/<secret>/": the page's own address, and the only one it talks to.
    var base = window.location.pathname.replace(/[^/]*$/, '');
    var outboxKey = 'larderbox.outbox.' + page.listId;
    // Set by the program (2, 3 and 8 s); a test sets them shorter.
    var timing = __LARDERBOX_TIMING__;
    var pollMs = timing.pollMs;
    var retryMs = timing.retryMs;
    // A request that has no answer by then is given up and sent again later:
    // a hanging one must not hold up the ticks after it.
    var requestMs = timing.requestMs;
    var outbox = [];
    var sending = false;
    var gone = false;
    var timer = 0;
    var reached = false;
    var reloading = false;

    try {
      outbox = JSON.parse(window.localStorage.getItem(outboxKey) || '[]') || [];
    } catch (e) {
      outbox = [];
    }

    function save() {
      try {
        window.localStorage.setItem(outboxKey, JSON.stringify(outbox));
      } catch (e) {
        // Refused: the ticks wait on the page only.
      }
    }

    var status = document.createElement('p');
    status.id = 'home';
    status.setAttribute('role', 'status');
    status.setAttribute('aria-live', 'polite');
    var header = document.querySelector('header') || document.body;
    header.appendChild(status);

    function show(reachedNow) {
      reached = reachedNow;
      var state;
      var text;
      if (gone) {
        state = 'gone';
        text = texts.gone;
      } else if (outbox.length > 0) {
        state = 'waiting';
        text = (outbox.length === 1 ? texts.waitingOne : texts.waiting)
          .replace('%1', String(outbox.length));
      } else if (reached) {
        state = 'home';
        text = texts.home;
      } else {
        state = 'away';
        text = texts.away;
      }
      status.setAttribute('data-home', state);
      status.textContent = text;
    }

    function newId() {
      var bytes = new Uint8Array(16);
      window.crypto.getRandomValues(bytes);
      var id = '';
      for (var i = 0; i < bytes.length; ++i)
        id += (bytes[i] + 256).toString(16).slice(1);
      return id;
    }

    // Lines added or taken off on the desktop: the page itself is out of date.
    // Reloaded at most once a minute, in case the browser brings back its own
    // copy; the ticks waiting here are in storage and survive it.
    function reloadIfChanged(lines) {
      var here = page.states().map(function (line) { return line.key; }).sort().join(' ');
      if (here === Object.keys(lines).sort().join(' '))
        return false;
      var key = 'larderbox.reloaded.' + page.listId;
      var last = 0;
      try {
        last = Number(window.sessionStorage.getItem(key)) || 0;
        if (Date.now() - last < 60000)
          return false;
        window.sessionStorage.setItem(key, String(Date.now()));
      } catch (e) {
        return false;
      }
      reloading = true;
      window.location.reload();
      return true;
    }

    // The desktop's ticks, except where a tick of the phone's is on its way.
    function take(lines) {
      if (!lines || reloadIfChanged(lines))
        return;
      var pending = {};
      outbox.forEach(function (tick) { pending[tick.line] = true; });
      Object.keys(lines).forEach(function (key) {
        if (!pending[key])
          page.setState(key, lines[key]);
      });
    }

    function schedule(ms) {
      window.clearTimeout(timer);
      if (!gone)
        timer = window.setTimeout(exchange, ms);
    }

    function listGone() {
      // The desktop has another list now: nothing more goes there, and the
      // ticks stay here for "Copy result".
      gone = true;
      window.clearTimeout(timer);
      show(false);
    }

    function request(path, options) {
      options.cache = 'no-store';
      options.credentials = 'omit';
      options.redirect = 'error';
      var abort = window.AbortController ? new window.AbortController() : null;
      if (abort)
        options.signal = abort.signal;
      var answered = window.fetch(base + path, options);
      var giveUp = 0;
      var given = new Promise(function (resolve, reject) {
        giveUp = window.setTimeout(function () {
          if (abort)
            abort.abort();
          reject(new Error('timeout'));
        }, requestMs);
      });
      return Promise.race([answered, given]).then(function (response) {
        window.clearTimeout(giveUp);
        if (response.status === 404) {
          listGone();
          throw new Error('gone');
        }
        if (!response.ok)
          throw new Error(String(response.status));
        return response.json();
      });
    }

    function exchange() {
      if (sending || gone)
        return;
      sending = true;
      var batch = outbox.slice(0, 100);
      var done;
      if (batch.length > 0) {
        done = request('ticks', {
          method: 'POST',
          headers: { 'Content-Type': 'application/json' },
          body: JSON.stringify({ list: page.listId, ticks: batch })
        }).then(function (reply) {
          if (reply.gone) {
            listGone();
            return;
          }
          var accepted = {};
          (reply.accepted || []).forEach(function (id) { accepted[id] = true; });
          outbox = outbox.filter(function (tick) { return !accepted[tick.id]; });
          save();
          take(reply.lines);
        });
      } else {
        done = request('state', { method: 'GET' }).then(function (reply) {
          if (reply.list !== page.listId) {
            listGone();
            return;
          }
          take(reply.lines);
        });
      }
      done.then(function () {
        sending = false;
        show(true);
        schedule(outbox.length > 0 ? 0 : pollMs);
      }, function () {
        sending = false;
        show(false);
        schedule(retryMs);
      });
    }

    // Leaving or reloading now would leave the phone with no list, or with
    // ticks that never reach home: the browser asks first.
    window.addEventListener('beforeunload', function (event) {
      if (reloading || (reached && outbox.length === 0 && !gone))
        return undefined;
      event.preventDefault();
      event.returnValue = texts.leave;
      return texts.leave;
    });

    // The page as the self-contained shopping page, with the ticks as they are
    // now: a file for the phone's downloads, to open in the shop.
    function kept() {
      var copy = document.documentElement.cloneNode(true);
      var added = copy.querySelectorAll('#home, #keep, #keep-note');
      for (var i = 0; i < added.length; ++i)
        added[i].parentNode.removeChild(added[i]);
      copy.querySelector('body').setAttribute('data-kept', '');
      var storage = copy.querySelector('#storage');
      if (storage)
        storage.setAttribute('hidden', '');
      var result = copy.querySelector('#result');
      if (result) {
        result.setAttribute('hidden', '');
        result.textContent = '';
      }
      var status = copy.querySelector('#copy-status');
      if (status)
        status.textContent = '';
      return '<!DOCTYPE html>\n' + copy.outerHTML + '\n';
    }

    var keep = document.createElement('button');
    keep.type = 'button';
    keep.id = 'keep';
    keep.textContent = texts.keep;
    var keepNote = document.createElement('p');
    keepNote.id = 'keep-note';
    keepNote.textContent = texts.keepNote;
    var footer = document.querySelector('footer') || document.body;
    footer.appendChild(keep);
    footer.appendChild(keepNote);
    keep.addEventListener('click', function () {
      var name = (document.title || 'Grocery list').replace(/[\\/:*?"<>|\u0000-\u001f]+/g, '-') + '.html';
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([kept()], { type: 'text/html' }));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      document.body.removeChild(link);
      keepNote.textContent = texts.kept.replace('%1', name);
    });

    page.onChange(function (key, state, fromPage) {
      if (!fromPage || gone)
        return;
      outbox.push({ id: newId(), line: key, state: state });
      save();
      show(false);
      schedule(0);
    });
    window.addEventListener('online', function () { schedule(0); });
    document.addEventListener('visibilitychange', function () {
      if (!document.hidden)
        schedule(0);
    });

    show(false);
    exchange();
  }
}());
