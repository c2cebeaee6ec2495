// The page's localStorage, stood in for under node, where the web platform's tests run: a map
// of strings with a quota counted in characters, as browsers count it, and a switch that makes it
// refuse every call, as a browser that keeps no storage for a page does. The tests set both
// through `tinselorStorage` on node's main thread.
if (typeof localStorage === 'undefined' && typeof process === 'object') {
  globalThis.tinselorStorage = { items: new Map(), quotaCharacters: Infinity, off: false };
  const store = globalThis.tinselorStorage;
  const refuseWhenOff = () => {
    if (store.off) throw new Error('SecurityError: access to storage is denied');
  };
  const used = () => {
    let total = 0;
    store.items.forEach((value, key) => { total += key.length + value.length; });
    return total;
  };
  globalThis.localStorage = {
    getItem(key) {
      refuseWhenOff();
      return store.items.has(key) ? store.items.get(key) : null;
    },
    setItem(key, value) {
      refuseWhenOff();
      const before = store.items.has(key) ? key.length + store.items.get(key).length : 0;
      if (used() - before + key.length + String(value).length > store.quotaCharacters) {
        throw new Error('QuotaExceededError: the quota has been exceeded');
      }
      store.items.set(key, String(value));
    },
    removeItem(key) {
      refuseWhenOff();
      store.items.delete(key);
    },
    key(index) {
      refuseWhenOff();
      const keys = Array.from(store.items.keys());
      return index < keys.length ? keys[index] : null;
    },
    get length() {
      refuseWhenOff();
      return store.items.size;
    },
  };
}
